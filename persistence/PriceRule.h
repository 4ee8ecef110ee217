#pragma once

#include <QString>

#include <array>
#include <optional>

namespace precifix {

namespace db {
class Database;
}

// The six sale prices of a product in slot order: à vista, 30 dias, 30/60,
// 30/60/90, balcão I, balcão II.
using SixPrices = std::array<double, 6>;

// The prices the batch list's price rule gives a product from its new 30-day
// price x, each rounded to cents with halves to the even neighbour as they
// are stored. Slots 1, 3 and 4 follow the code's table as the sheet derives
// them; the counter prices follow the store: the price bands in PEDALUX,
// KXM-1 and KX-PIRAVA, slot 4 and 5 % more elsewhere. nullopt for a code
// below the product ranges, which no table prices.
std::optional<SixPrices> PriceRulePrices(qint64 code, double x, const QString& store);

// Writes the rule's prices of `code` (as UpdateSixPrices) and returns them;
// writes nothing and returns nullopt where the rule gives none, and nullopt
// too when the store has no such product.
std::optional<SixPrices> ApplyPriceRule(db::Database& db, qint64 code, double x,
                                        const QString& store);

}  // namespace precifix
