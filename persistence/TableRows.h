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

// Marks a product of a batch run in `Tabela`: Promocao is the table code of a
// promotional code, "INDICAR" for the family's normal product (code equal to
// `referenceCode`) and empty for any other; Titulo is "CALCULO EM LOTE".
void MarkBatchRow(db::Database& db, qint64 code, qint64 referenceCode);

// Removes a product's row from `Tabela`; returns the rows removed (0 or 1).
qint64 DeleteTableRow(db::Database& db, qint64 code);

}  // namespace precifix
