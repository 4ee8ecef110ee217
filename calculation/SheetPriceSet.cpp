/*
 * Copies the slot fields, in the order kSlotFields lists them, and then eCusto into one PriceSet,
 * converting each number to double.
 */
#include "SheetPriceSet.h"

#include "Form.h"
#include "SheetControls.h"

namespace precifix {

PriceSet SheetPriceSet(const Form& sheet) {
    PriceSet set;
    const std::span<Control* const> slotControls = ControlsOf<kSlotFields>(sheet);
    for (std::size_t i = 0; i < set.prices.size(); ++i)
        set.prices[i] = static_cast<double>(slotControls[i]->number());
    set.cost = static_cast<double>(ControlOf(sheet, NumberField::eCusto).number());
    return set;
}

}  // namespace precifix
