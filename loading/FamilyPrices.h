#pragma once

#include <QtGlobal>

#include <array>

namespace precifix {

class Form;

// One family member's four prices: the out-of-state columns Quitara1 to
// Quitara4 or the store columns Valdor1 to Valdor4.
struct FamilyPriceLine {
    qint64 codigo = 0;
    std::array<double, 4> prices{};
};

// Puts a promotional member's prices into its table's value fields and its
// code into the table's link; `outOfState` tells which columns were read.
// Normal codes change nothing.
void ShowFamilyPrices(Form& form, const FamilyPriceLine& line, bool outOfState);

}  // namespace precifix
