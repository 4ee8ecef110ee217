#pragma once

#include <QStringList>

namespace precifix::db {
class Database;
}

namespace precifix::schema {

// The two kinds of database the plug-in works on.
enum class DatabaseKind {
    Store,    // one per store: products, calculations, tables, sales, arrivals
    Support,  // the users' rights
};

// Data definition of a test or demo database, statement by statement. The
// host ERP owns the real schema; this one holds the tables, columns, keys and
// indexes the plug-in uses, with the types it reads and binds.
QStringList SchemaStatements(DatabaseKind kind);

// Runs SchemaStatements on a connected, empty database.
void CreateSchema(db::Database& db, DatabaseKind kind);

}  // namespace precifix::schema
