/*
 * Computes a margin and its colour; price 200 at cost 150 gives 25.
 */
#include "Margin.h"

#include "NumberText.h"

namespace precifix {

long double MarginOf(long double price30, long double cost) {
    if (price30 == 0) return 0;
    return RoundDecimal(100.0L - cost * 100.0L / price30, 2, Rounding::HalfEven);
}

// A tiny loss that MarginOf rounded to 0 shows black.
Rgb MarginColour(long double margin) {
    if (margin < 0) return kRed;
    if (margin > 0) return kBlue;
    return kBlack;
}

}  // namespace precifix
