#include "CommissionRate.h"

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
    if (code < 5000000) return 0;
    if (code < 6000000) return 1;
    if (code < 7000000) return 2;
    if (code < 8000000) return 3;
    return 4;
}

}  // namespace

double CommissionRate(qint64 code, const QString& name, const QString& classe) {
    const bool tyreOrBicycle =
        name.contains("PNEU") ||
        (name.contains("BICICLETA") && (classe.contains("BICICLETA") || classe.contains("KIT")));
    const RangeRates& rates = name.contains("CAMARA") ? kInnerTubes
                              : tyreOrBicycle         ? kTyresAndBicycles
                                                      : kOtherProducts;
    return rates[RangeOf(code)];
}

}  // namespace precifix
