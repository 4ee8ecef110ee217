#pragma once

#include "PriceSet.h"

#include <QString>

#include <array>

namespace precifix {

struct ProductAttributes;
namespace db {
class Database;
}

// A product's four quantities (Quant1 .. Quant4).
using Quantities = std::array<qint64, 4>;

// Writes a promotional product's row of the store's promotion table `Tabela`
// (one row per code), with its table code, first four prices and quantities,
// the loaded product's class, name and line and the family's reference code.
// The counter prices of `prices` are not stored.
void UpsertTableRow(db::Database& db, qint64 code, const Quantities& quantities,
                    const QString& tableCode, const PriceSet& prices,
                    const ProductAttributes& product, qint64 referenceCode);

}  // namespace precifix
