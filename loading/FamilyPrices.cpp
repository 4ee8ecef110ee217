/*
 * Shows one family member's prices in the fields of its promotional table. The code alone picks
 * the table, and the table decides which of the four prices are used and where they go.
 */
#include "FamilyPrices.h"

#include "Form.h"
#include "PromotionalRows.h"

namespace precifix {

void ShowFamilyPrices(Form& form, const FamilyPriceLine& line, bool outOfState) {
    const PriceTable table = TableOfCode(line.codigo);
    const PromotionalRow* row = PromotionalRowOf(table);
    // A code without a promotional row leaves before any control is touched.
    if (!row) return;
    form[row->controls.link].setText(QString::number(line.codigo));
    // Slot by slot: out-of-state slot 1 stands beside store slot 1, except in
    // the 50000 table, whose single value is the store's 30-day price.
    const auto price = [&](int outOfStateSlot, int storeSlot) {
        // Slots count from 1, the array from 0: price(1, 2) reads prices[0] out of state and
        // prices[1] for the store.
        return line.prices[(outOfState ? outOfStateSlot : storeSlot) - 1];
    };
    switch (table) {
        case PriceTable::T50000:
            form["eVlr50"].setNumber(price(1, 2));
            break;
        case PriceTable::T60000:
            form["eVlr60"].setNumber(price(1, 1));
            form["eVlr602"].setNumber(price(2, 2));
            break;
        case PriceTable::T70000:
            form["eVlr70"].setNumber(price(1, 1));
            break;
        case PriceTable::T80000:
            form["eVlr80"].setNumber(price(1, 1));
            break;
        case PriceTable::T90000:
            form["eVlr90"].setNumber(price(1, 1));
            break;
        case PriceTable::Normal:
            break;
    }
}

}  // namespace precifix
