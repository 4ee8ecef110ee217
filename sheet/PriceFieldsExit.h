#pragma once

#include <functional>

namespace precifix {

class Form;
struct ModuleFlags;

// eDataExit, the exit handler of the current-price, head-store-price and
// out-of-state-price fields: marks the sheet changed and, when "Exibir
// calculado" is ticked, runs the calculation.
void eDataExit(Form& sheet, ModuleFlags& flags, const std::function<void()>& runCalculation);

void BindPriceFieldsExit(Form& sheet, ModuleFlags& flags, std::function<void()> runCalculation);

}  // namespace precifix
