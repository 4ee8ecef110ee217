#pragma once

#include "TableRows.h"

#include <QString>

namespace precifix {

class Form;
namespace db {
class Database;
}

// Writes a product's four quantities into the store the connection is on,
// showing the code in the sheet's Label8 meanwhile. On the head store's
// database (`valdorPath`, compared without regard to case) the stored
// procedure produtos_atualiza_quant does it, elsewhere a plain update.
void UpdateProductQuantities(Form& sheet, db::Database& db, const QString& valdorPath, qint64 code,
                             const Quantities& quantities);

}  // namespace precifix
