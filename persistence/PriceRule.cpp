/*
 * Works out the rule's prices and stores them, reporting them only if the update reached at least
 * one product.
 */
#include "PriceRule.h"

#include "ProductUpdates.h"

namespace precifix {

std::optional<SixPrices> ApplyPriceRule(db::Database& db, qint64 code, double x,
                                        const QString& store) {
    const std::optional<SixPrices> prices = PriceRulePrices(code, x, store);
    if (!prices || UpdateSixPrices(db, code, *prices) == 0) return std::nullopt;
    return prices;
}

}  // namespace precifix
