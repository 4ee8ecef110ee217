/*
 * Tests one price against its limits and words the first failure.
 */
#include "PriceLimits.h"

#include "NumberText.h"

#include <cmath>

namespace precifix {

QString PriceProblem(double price) {
    if (!std::isfinite(price)) return QStringLiteral("não é um número finito");
    // Precedes the cent test so that -3 and 0.005 get different messages.
    if (!(price > 0)) return QStringLiteral("não é maior que 0");
    if (price < kLowestPrice) return "é menor que " + FormatNumber(kLowestPrice, 2, true);
    if (price >= kHighestPrice) return "não é menor que " + FormatNumber(kHighestPrice, 2, true);
    return {};
}

}  // namespace precifix
