#pragma once

namespace precifix {

class Form;
struct ModuleFlags;

// Unticks every promotional-table check box (running its click handler) and
// disables the check boxes, their code links and the tables' fields.
void PromotionalReset(Form& sheet);

// Clears the table-write switch and enables the same controls again.
void PromotionalEnable(Form& sheet, ModuleFlags& flags);

}  // namespace precifix
