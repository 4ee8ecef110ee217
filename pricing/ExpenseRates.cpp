/*
 * Picks an expense percentage from one shared list of rates, by code range for the sheet and by
 * table name for a save. The two lookups group products differently and differ when no row
 * matches: the sheet gets no rate, while the save falls back to a fixed one.
 */
#include "ExpenseRates.h"

#include "ProductAttributes.h"

namespace precifix {
namespace {

struct ExpenseRates {
    const char* table;
    qint64 from, to;
    double accessory;  // the sheet's accessories
    double other;      // the sheet's other products
    double marked;     // the sheet's inner tubes; a save's tyres, tubes, lubricants, bicycles
    double ordinary;   // a save's other products
};

// The ranges include both ends and do not overlap, so the order of rows does not matter; code
// 9999999 belongs to none.
const ExpenseRates kExpenseRates[] = {
    {"NORMAL", 1000000, 4999999, 17, 15, 15, 17}, {"50000", 5000000, 5999999, 13, 10, 10, 13},
    {"60000", 6000000, 6999999, 14, 12, 12, 14},  {"70000", 7000000, 7999999, 15, 13, 13, 15},
    {"80000", 8000000, 8999999, 15, 13, 13, 16},  {"90000", 9000000, 9999998, 17, 15, 14, 17},
};
constexpr double kOtherTableRate = 17;
constexpr double kUsedBicycleRate = 10;

}  // namespace

std::optional<long double> SheetExpenseRate(qint64 code, const ProductAttributes& product,
                                            const QString& label) {
    const bool accessory =
        !product.isTyre && label.left(4) != "OLEO" && label.left(9) != "BICICLETA";
    for (const ExpenseRates& r : kExpenseRates) {
        if (code < r.from || code > r.to) continue;
        // Tubes are decided first, so the accessory flag, which is also true for most of them,
        // does not count.
        if (product.isTube) return r.marked;
        // Only the first range has the used-bike rate; in the 5000000 range a used bike gets 13 or
        // 10 like other products.
        if (r.from == 1000000 && product.isUsedBike) return kUsedBicycleRate;
        return accessory ? r.accessory : r.other;
    }
    return std::nullopt;
}

double TableExpenseRate(const ProductAttributes& product, const QString& tableCode) {
    for (const ExpenseRates& r : kExpenseRates) {
        if (tableCode != QLatin1String(r.table)) continue;
        // Tested before isUsedBike, so a product flagged as both bicycle and used bike gets the
        // marked rate: 13 in "80000", not 10.
        if (product.isTyre || product.isTube || product.isLubricant || product.isBicycle)
            return r.marked;
        return product.isUsedBike ? kUsedBicycleRate : r.ordinary;
    }
    return product.isUsedBike ? kUsedBicycleRate : kOtherTableRate;
}

}  // namespace precifix
