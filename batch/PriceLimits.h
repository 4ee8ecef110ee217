#pragma once

#include <QString>

namespace precifix {

// Below a cent a price is saved as 0,00; no product of the stores sells for
// anything near the highest price, so a larger figure is a mistake in the
// list (a date read as its serial, a code in a price column, 1e308).
inline constexpr double kLowestPrice = 0.01;
inline constexpr double kHighestPrice = 1'000'000.00;

// Why `price` cannot be saved as a product's price, or an empty text when it
// can: it must be a finite number from kLowestPrice up to, not including,
// kHighestPrice.
QString PriceProblem(double price);

}  // namespace precifix
