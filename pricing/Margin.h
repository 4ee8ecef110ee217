#pragma once

#include "Colours.h"

namespace precifix {

// Profit margin of the 30-day price over a cost, in percent, rounded to 2
// decimals with ties to even; 0 when the price is 0.
long double MarginOf(long double price30, long double cost);

// Red below 0, blue above, black at 0.
Rgb MarginColour(long double margin);

}  // namespace precifix
