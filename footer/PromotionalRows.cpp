#include "PromotionalRows.h"

namespace precifix {

const std::array<PromotionalRow, 5>& PromotionalRows() {
    const auto& t = kPromotionalTables;
    static const std::array<PromotionalRow, 5> rows = {{
        {PriceTable::T50000, t[0], {2}, {"Label84", "eVlr50", "eQde501", "eQde502", "eQde503"}},
        {PriceTable::T60000, t[1], {1, 2}, {"eVlr60", "eVlr602", "eQde60"}},
        {PriceTable::T70000,
         t[2],
         {2},
         {"Label106", "eVlr70", "eQde701", "eQde702", "eQde703", "eQde704"}},
        {PriceTable::T80000, t[3], {1}, {"eVlr80", "eQde80"}},
        {PriceTable::T90000, t[4], {1}, {"eVlr90"}},
    }};
    return rows;
}

const PromotionalRow* PromotionalRowOf(PriceTable table) {
    for (const PromotionalRow& row : PromotionalRows())
        if (row.table == table) return &row;
    return nullptr;
}

const std::vector<const char*>& PromotionalFields() {
    static const std::vector<const char*> fields = [] {
        std::vector<const char*> values, quantities;
        for (const PromotionalTable& t : kPromotionalTables) {
            values.insert(values.end(), t.values.begin(), t.values.end());
            quantities.insert(quantities.end(), t.quantities.begin(), t.quantities.end());
        }
        values.insert(values.end(), quantities.begin(), quantities.end());
        return values;
    }();
    return fields;
}

}  // namespace precifix
