/*
 * Connects leaving a price field to the sheet's state: the exit marks the sheet changed first,
 * then recalculates only while the calculated view is ticked.
 */
#include "PriceFieldsExit.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"

namespace precifix {

void eDataExit(Form& sheet, ModuleFlags& flags, const std::function<void()>& runCalculation) {
    flags.sheetChanged = true;
    if (ControlOf(sheet, CheckBox::chCalculado).checked()) runCalculation();
}

void BindPriceFieldsExit(Form& sheet, ModuleFlags& flags, std::function<void()> runCalculation) {
    const auto bind = [&](std::span<Control* const> fields) {
        // Each handler refers to the caller's sheet and flags, so both must outlive the fields,
        // but keeps its own copy of the callback.
        for (Control* field : fields)
            field->onExit = [&sheet, &flags, runCalculation] {
                eDataExit(sheet, flags, runCalculation);
            };
    };
    bind(ControlsOf<kCurrentPriceFields>(sheet));
    bind(ControlsOf<kHeadStorePriceFields>(sheet));
    bind(ControlsOf<kOutOfStatePriceFields>(sheet));
}

}  // namespace precifix
