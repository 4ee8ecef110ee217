/*
 * Gathers the sheet's slot prices, in the order of kPriceSlots, and its cost into one value as
 * doubles.
 */
#include "PriceSet.h"

#include "Form.h"
#include "SheetCatalogue.h"

namespace precifix {

PriceSet PriceSet::FromSheet(const Form& sheet) {
    PriceSet set;
    for (size_t i = 0; i < set.prices.size(); ++i)
        set.prices[i] = static_cast<double>(sheet[kPriceSlots[i]].number());
    set.cost = static_cast<double>(sheet["eCusto"].number());
    return set;
}

}  // namespace precifix
