#pragma once

#include <QtGlobal>

#include <array>

namespace precifix {

class Form;
namespace db {
class Database;
}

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

// The prices of every member of the family of `referenceCode`, out-of-state
// or the store's, in their tables' value fields.
void ShowFamilyPricesOf(Form& form, db::Database& db, qint64 referenceCode, bool outOfState);

}  // namespace precifix
