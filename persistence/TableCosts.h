#pragma once

#include <QString>

namespace precifix {

class Form;
struct ProductAttributes;

// The exit cost of the sheet's product sold in a price table at the 30-day
// price `price30`: the factory value, the table's expenses and the exit taxes
// of the sheet's rates, on a share of the price when CAT is below 100. A
// price of 0 bears no share: its cost is the factory value with the IPI and
// less the entry credits.
double TableCost(Form& sheet, const ProductAttributes& product, const QString& tableCode,
                 long double price30);

// The expense percentage of a price table for the sheet's product. Locks
// eDespesas: from a save on, the expenses are the table's.
double TableExpenseRate(Form& sheet, const ProductAttributes& product, const QString& tableCode);

}  // namespace precifix
