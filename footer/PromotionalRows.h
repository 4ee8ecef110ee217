#pragma once

#include "PriceTable.h"
#include "SheetCatalogue.h"

#include <array>
#include <vector>

namespace precifix {

// What the code information step fills of one promotional table's row under
// the footer grid: its controls, the price slot (Valdor1 or Valdor2) each
// value field shows, and the controls usable exactly when the box is ticked.
// The quantity fields show Quant1, Quant2, ... in their order.
struct PromotionalRow {
    PriceTable table;
    const PromotionalTable& controls;
    std::vector<int> priceSlots;
    std::vector<const char*> enabledWhenTicked;
};

// The tables 50000 to 90000, in that order.
const std::array<PromotionalRow, 5>& PromotionalRows();
// The row of a promotional table; nullptr for PriceTable::Normal.
const PromotionalRow* PromotionalRowOf(PriceTable table);

// The fifteen promotional fields of the sheet, values first.
const std::vector<const char*>& PromotionalFields();

}  // namespace precifix
