#pragma once

#include "PriceSlots.h"

#include <QString>

#include <optional>

namespace precifix {

namespace db {
class Database;
}

// Writes the batch list's price rule's prices of `code` (PriceRulePrices, as
// UpdateSixPrices writes them) and returns them; writes nothing and returns
// nullopt where the rule gives none, and nullopt too when the store has no
// such product.
std::optional<SixPrices> ApplyPriceRule(db::Database& db, qint64 code, double x,
                                        const QString& store);

}  // namespace precifix
