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

// What `work` asks of the database through `db`: the work of a benchmark's
// floor.
inline Trace Record(db::Database& db, const std::function<void()>& work) {
    Trace trace;
    db.setStatementLog(
        [&trace](const QString& database, const QString& sql, const db::Params& params) {
            trace.push_back({database, sql, params});
        });
    work();
    db.setStatementLog({});
    return trace;
}

// The statements of `trace` run again through `db`, nothing around them.
inline void Replay(db::Database& db, const Trace& trace) {
    for (const Statement& s : trace) db.execute(s.sql, s.params);
}

}  // namespace precifix::bench
