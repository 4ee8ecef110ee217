#pragma once

#include "PriceSet.h"

#include <QString>

#include <functional>

namespace precifix {

// The 30-day prices written for the 50000 and 70000 tables earlier in the
// same save; 0 while that table's step has not run.
struct CarriedPrices {
    double p50 = 0;
    double p70 = 0;
};

// The table cost at a 30-day price (TableCost over the sheet).
using TableCostFunction = std::function<double(const QString& tableCode, long double price30)>;

// The price set a normal product's save writes for its sibling in a
// promotional table, derived from the sheet's cash price `cash` (90000 takes
// the sheet's own prices). Each price is worked out in extended precision
// from the prices before it and kept as a double, not rounded to cents.
PriceSet DerivedPriceSet(const QString& tableCode, long double cash, const PriceSet& sheet,
                         const CarriedPrices& carried, const TableCostFunction& tableCost);

}  // namespace precifix
