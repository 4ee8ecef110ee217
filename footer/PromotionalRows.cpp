#include "PromotionalRows.h"

namespace precifix {

const std::array<PromotionalRow, 5>& PromotionalRows() {
    static const std::array<PromotionalRow, 5> rows = {{
        {PriceTable::T50000,
         "cb50000",
         "Label84",
         {{"eVlr50", 2}},
         {{"eQde501", 1}, {"eQde502", 2}, {"eQde503", 3}},
         {"Label84", "eVlr50", "eQde501", "eQde502", "eQde503"}},
        {PriceTable::T60000,
         "cb60000",
         "Label90",
         {{"eVlr60", 1}, {"eVlr602", 2}},
         {{"eQde60", 1}},
         {"eVlr60", "eVlr602", "eQde60"}},
        {PriceTable::T70000,
         "cb70000",
         "Label106",
         {{"eVlr70", 2}},
         {{"eQde701", 1}, {"eQde702", 2}, {"eQde703", 3}, {"eQde704", 4}},
         {"Label106", "eVlr70", "eQde701", "eQde702", "eQde703", "eQde704"}},
        {PriceTable::T80000,
         "cb80000",
         "Label118",
         {{"eVlr80", 1}},
         {{"eQde80", 1}},
         {"eVlr80", "eQde80"}},
        {PriceTable::T90000, "cb90000", "Label121", {{"eVlr90", 1}}, {}, {"eVlr90"}},
    }};
    return rows;
}

const PromotionalRow* PromotionalRowOf(PriceTable table) {
    for (const PromotionalRow& row : PromotionalRows())
        if (row.table == table) return &row;
    return nullptr;
}

const QStringList& PromotionalFields() {
    static const QStringList fields = {"eVlr50",  "eVlr60",  "eVlr602", "eVlr70",  "eVlr80",
                                       "eVlr90",  "eQde501", "eQde502", "eQde503", "eQde60",
                                       "eQde701", "eQde702", "eQde703", "eQde704", "eQde80"};
    return fields;
}

}  // namespace precifix
