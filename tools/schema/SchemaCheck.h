#pragma once

#include "Schema.h"

#include <QStringList>

namespace precifix::db {
class Database;
}

namespace precifix::schema {

// What the plug-in's statements need of a database: every table and column
// they read or write, the keys rows are found or upserted by, and the head
// store's stored procedure. Kept apart from the data definition, so a schema
// that lost a column fails the check.
//
// Returns the missing items ("PRODUTOS.VALDOR1", "chave CALCULO(CODIGO)",
// "procedimento PRODUTOS_ATUALIZA_QUANT(5 entradas)"); empty when all are
// there.
QStringList MissingSchemaItems(db::Database& db, DatabaseKind kind);

}  // namespace precifix::schema
