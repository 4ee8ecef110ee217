/*
 * Finds a commission percentage in one of three rate rows: name and class choose the row, the
 * code's range the column.
 */
#include "CommissionRate.h"

#include "PriceTable.h"

#include <array>

namespace precifix {

namespace {

// Rates by code range: below 5000000, the 50000, 60000 and 70000 tables, and
// from 8000000 up.
using RangeRates = std::array<double, 5>;

const RangeRates kTyresAndBicycles = {3, 0.5, 1, 1, 3};
const RangeRates kOtherProducts = {5, 1, 3, 3, 5};
const RangeRates kInnerTubes = {3, 0.5, 1, 2, 2};

size_t RangeOf(qint64 code) {
    const PriceTable table = TableOfCode(code);
    // The cast needs the enumerators up to T80000 to run from 0 to 4; T90000 shares the last
    // column.
    return table == PriceTable::T90000 ? 4 : static_cast<size_t>(table);
}

}  // namespace

double CommissionRate(qint64 code, const QString& name, const QString& classe) {
    const bool tyreOrBicycle =
        name.contains("PNEU") ||
        (name.contains("BICICLETA") && (classe.contains("BICICLETA") || classe.contains("KIT")));
    // CAMARA is tested first, so a 70000 code named with both CAMARA and PNEU gets 2, not 1.
    const RangeRates& rates = name.contains("CAMARA") ? kInnerTubes
                              : tyreOrBicycle         ? kTyresAndBicycles
                                                      : kOtherProducts;
    return rates[RangeOf(code)];
}

}  // namespace precifix
