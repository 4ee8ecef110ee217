#pragma once

#include <functional>

namespace precifix {

class SheetValues;

// The exit cost of the sheet's product sold in a price table at the 30-day
// price `price30`: the factory value, the table's expenses and the exit taxes
// of the sheet's rates, on a share of the price when CAT is below 100. A
// price of 0 bears no share: its cost is the factory value with the IPI and
// less the entry credits. The table's expense percentage is asked of
// `expenseRate` when the cost comes to the expenses, after every tax and
// before the factory value.
double TableExitCost(const SheetValues& sheet, long double price30,
                     const std::function<double()>& expenseRate);

}  // namespace precifix
