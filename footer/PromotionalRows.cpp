/*
 * Ties each promotional price table to its controls and price slots, in a list built on first use
 * and searched by table.
 */
#include "PromotionalRows.h"

namespace precifix {

const std::array<PromotionalRow, 5>& PromotionalRows() {
    const auto& t = kPromotionalTables;
    // One slot per value field: {1, 2} fills the first from Valdor1, the second from Valdor2.
    static const std::array<PromotionalRow, 5> rows = {{
        {PriceTable::T50000, t[0], {2}, true},
        {PriceTable::T60000, t[1], {1, 2}, false},
        {PriceTable::T70000, t[2], {2}, true},
        {PriceTable::T80000, t[3], {1}, false},
        {PriceTable::T90000, t[4], {1}, false},
    }};
    return rows;
}

const PromotionalRow* PromotionalRowOf(PriceTable table) {
    for (const PromotionalRow& row : PromotionalRows())
        if (row.table == table) return &row;
    return nullptr;
}

}  // namespace precifix
