#pragma once

#include "Database.h"

#include <QString>

#include <type_traits>
#include <utility>

namespace precifix::db {

// Runs `work`, then `switchBack`, also when `work` throws, and returns what
// `work` returns. The first failure is the one reported: the work's failure
// propagates, and a switch-back failing after it is dropped so as not to hide
// the cause; after a work that succeeded, a failing switch-back throws.
template <class Work, class SwitchBack>
std::invoke_result_t<Work&> SwitchingBack(Work&& work, SwitchBack&& switchBack) {
    using Returned = std::invoke_result_t<Work&>;
    auto switchBackAfterFailure = [&] {
        try {
            switchBack();
        } catch (...) {
        }
    };
    if constexpr (std::is_void_v<Returned>) {
        try {
            work();
        } catch (...) {
            switchBackAfterFailure();
            throw;
        }
        switchBack();
    } else {
        Returned value = [&]() -> Returned {
            try {
                return work();
            } catch (...) {
                switchBackAfterFailure();
                throw;
            }
        }();
        switchBack();
        return value;
    }
}

// Runs `work` with `db` switched to the database `name`, then switches it to
// `back`, by the rules of SwitchingBack. A failing switch to `name` counts as
// the work's failure: it is reported, and the switch back is still made.
template <class Work>
auto OnDatabase(Database& db, const QString& name, QString back, Work&& work) {
    return SwitchingBack(
        [&] {
            db.switchTo(name);
            return work();
        },
        [&] { db.switchTo(back); });
}

// As above, back to the database `db` is on when it is called.
template <class Work>
auto OnDatabase(Database& db, const QString& name, Work&& work) {
    return OnDatabase(db, name, db.databaseName(), std::forward<Work>(work));
}

}  // namespace precifix::db
