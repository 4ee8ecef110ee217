#pragma once

#include "PriceTable.h"

#include <QStringList>

#include <array>
#include <vector>

namespace precifix {

// A sheet field filled from a product column: a price slot (Valdor1, Valdor2)
// or a quantity (Quant1 to Quant4), by its number.
struct ColumnField {
    const char* field;
    int column;
};

// One promotional table's row under the footer grid: its check box, its code
// link and the fields filled from the family member in its range.
struct PromotionalRow {
    PriceTable table;
    const char* checkBox;
    const char* link;
    std::vector<ColumnField> prices;      // from Valdor<column>
    std::vector<ColumnField> quantities;  // from Quant<column>
    QStringList enabledWhenTicked;
};

// The tables 50000 to 90000, in that order.
const std::array<PromotionalRow, 5>& PromotionalRows();
// The row of a promotional table; nullptr for PriceTable::Normal.
const PromotionalRow* PromotionalRowOf(PriceTable table);

// The fifteen promotional fields of the sheet, prices first.
const QStringList& PromotionalFields();

}  // namespace precifix
