#pragma once

#include <QString>
#include <QStringList>

namespace precifix::db {

// A statement with its named parameters (":Codigo") replaced by the
// positional markers the client library takes, and the names in the order
// of the markers; a name used twice appears twice.
struct PositionalStatement {
    QString sql;
    QStringList names;
};

// Colons inside quoted literals ('...', q'{...}'), quoted identifiers and
// comments are left alone.
PositionalStatement ToPositional(const QString& sql);

}  // namespace precifix::db
