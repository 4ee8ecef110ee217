#pragma once

namespace precifix {

class SheetFields;
struct ModuleFlags;
struct ProductAttributes;

// Fills the other price slots from the 30-day price by the code's table and
// the store; in table 70000 checks the price against the normal product's
// cash price, asking before it keeps one outside the rule (not during an
// automatic run), and leaves the focus on VlCalculado1 with its text selected.
void DerivePriceSlots(const SheetFields& sheet, const ProductAttributes& product,
                      const ModuleFlags& flags);

}  // namespace precifix
