#pragma once

#include "Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace precifix::bench {

// One statement as a window ran it: the database, the text with its
// ":Name" markers and the values.
struct Statement {
    QString database;
    QString sql;
    db::Params params;
};
using Trace = std::vector<Statement>;

// What `work` asks of the database through `db`, appended to `trace` as it
// is asked: the work of a benchmark's floor.
inline void Record(db::Database& db, Trace& trace, const std::function<void()>& work) {
    db.setStatementLog(
        [&trace](const QString& database, const QString& sql, const db::Params& params) {
            trace.push_back({database, sql, params});
        });
    work();
    db.setStatementLog({});
}

inline Trace Record(db::Database& db, const std::function<void()>& work) {
    Trace trace;
    Record(db, trace, work);
    return trace;
}

}  // namespace precifix::bench
