/*
 * Leaving a price field beside the slots marks the sheet changed, even if its value stayed the
 * same, and may reprice at once.
 */
#include "PriceFieldsExit.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "PriceFields.h"

namespace precifix {

void eDataExit(Form& sheet, ModuleFlags& flags, const std::function<void()>& runCalculation) {
    flags.sheetChanged = true;
    if (sheet["chCalculado"].checked()) runCalculation();
}

void BindPriceFieldsExit(Form& sheet, ModuleFlags& flags, std::function<void()> runCalculation) {
    const auto bind = [&](const auto& names) {
        // Each field keeps its own copy of runCalculation but only references to sheet and flags,
        // which must outlive the handlers.
        for (const char* name : names)
            sheet[name].onExit = [&sheet, &flags, runCalculation] {
                eDataExit(sheet, flags, runCalculation);
            };
    };
    bind(kCurrentPrices);
    bind(kHeadStorePrices);
    bind(kOutOfStatePrices);
}

}  // namespace precifix
