#pragma once

#include "PriceTable.h"
#include "SheetCatalogue.h"

#include <array>
#include <vector>

namespace precifix {

// What the code information step fills of one promotional table's row under
// the footer grid: its controls and the price slot (Valdor1 or Valdor2) each
// value field shows. The quantity fields show Quant1, Quant2, ... in their
// order. The value and quantity fields are usable exactly when the box is
// ticked, and so is the code link where `linkWithBox` says so.
struct PromotionalRow {
    PriceTable table;
    const PromotionalTable& controls;
    std::vector<int> priceSlots;
    bool linkWithBox;
};

// The tables 50000 to 90000, in that order.
const std::array<PromotionalRow, 5>& PromotionalRows();
// The row of a promotional table; nullptr for PriceTable::Normal.
const PromotionalRow* PromotionalRowOf(PriceTable table);

namespace detail {
constexpr std::size_t PromotionalFieldCount() {
    std::size_t count = 0;
    for (const PromotionalTable& t : kPromotionalTables)
        count += t.valueFields.size() + t.quantityFields.size();
    return count;
}
}  // namespace detail

// The fifteen promotional fields of the sheet, every table's values first,
// then every table's quantities.
inline constexpr auto kPromotionalFields = [] {
    std::array<NumberField, detail::PromotionalFieldCount()> fields{};
    std::size_t n = 0;
    for (const PromotionalTable& t : kPromotionalTables)
        for (NumberField f : t.valueFields) fields[n++] = f;
    for (const PromotionalTable& t : kPromotionalTables)
        for (NumberField f : t.quantityFields) fields[n++] = f;
    return fields;
}();

}  // namespace precifix
