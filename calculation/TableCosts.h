#pragma once

#include <QString>

namespace precifix {

class Form;
struct ProductAttributes;

// The table cost of the price core (TableExitCost) over the sheet's fields.
// Locks eDespesas when the cost reaches the table's expenses: from a save on,
// the expenses are the table's.
double TableCost(Form& sheet, const ProductAttributes& product, const QString& tableCode,
                 long double price30);

// The expense percentage of a price table for the sheet's product
// (TableExpenseRate of the price core). Locks eDespesas as TableCost does.
double TableExpenseRate(Form& sheet, const ProductAttributes& product, const QString& tableCode);

}  // namespace precifix
