#pragma once

#include <array>

namespace precifix {

// What a save writes for one product: the six prices in slot order (à vista,
// 30, 30/60, 30/60/90 days, balcão I, balcão II) and the table cost. Derived
// sets are computed from the sheet's own and written without rounding.
struct PriceSet {
    std::array<double, 6> prices{};
    double cost = 0;

    double price(int slot) const { return prices.at(slot - 1); }  // slot 1 to 6
};

}  // namespace precifix
