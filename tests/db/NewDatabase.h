#pragma once

#include "Database.h"

#include <QString>

#include <utility>

namespace precifix::test {

// Creates the database `name` (a file, or "host/port:path" on a server) under
// the login given, runs `fill` on it and closes it: a database of the test's
// own, which the connection under test then opens as it would any other.
template <class Fill>
void NewDatabase(const QString& name, const QString& user, const QString& password, Fill&& fill) {
    db::Database maker;
    maker.setDatabaseName(name);
    maker.setCredentials(user, password);
    maker.create();
    fill(maker);
}

// The same for an embedded database, which needs no login.
template <class Fill>
void NewDatabase(const QString& name, Fill&& fill) {
    NewDatabase(name, {}, {}, std::forward<Fill>(fill));
}

}  // namespace precifix::test
