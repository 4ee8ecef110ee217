/*
 * Tests OnDatabase, which moves a connection to another database, runs some work there and then
 * switches back, handing on the work's result. The switch there, the work and the switch back can
 * each fail; the first failure is the one thrown, and the connection still ends up pointed at the
 * database it was to go back to. The fixture gives each test two new stores, A and B, with the
 * connection open on A.
 */
#include "Database.h"
#include "DatabaseError.h"
#include "NewDatabase.h"
#include "StoreSwitch.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using precifix::db::Database;
using precifix::db::DatabaseError;
using precifix::db::OnDatabase;
using precifix::test::NewDatabase;

namespace {

// Two small stores, each with a table named after it; the connection starts
// on the first.
class StoreSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* store : {"A", "B"}) {
            NewDatabase(path(store), [&](Database& maker) {
                maker.execute(QStringLiteral("CREATE TABLE %1 (X INTEGER)").arg(store));
            });
        }
        db.setDatabaseName(path("A"));
        db.connect();
    }
    QString path(const QString& store) const {
        return QDir(dir.path()).filePath(store + QStringLiteral(".fdb"));
    }
    // Counts through a connection of its own, so it sees only committed rows and leaves the state
    // of db, which the tests check, alone.
    int rowsOf(const QString& store) {
        Database reader;
        reader.setDatabaseName(path(store));
        reader.connect();
        return reader.query(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(store))
            .value("N")
            .toInt();
    }

    QTemporaryDir dir;
    Database db;
};

}  // namespace

TEST_F(StoreSwitchTest, WorkRunsOnTheOtherDatabaseAndTheConnectionComesBack) {
    // Without a database to go back to, the connection returns to the one it was on, here A. The
    // lambda's int becomes the result of the call.
    const int rows = OnDatabase(db, path("B"), [&] {
        EXPECT_EQ(db.databaseName(), path("B"));
        db.execute("INSERT INTO B (X) VALUES (1)");
        return db.query("SELECT COUNT(*) AS N FROM B").value("N").toInt();
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(db.databaseName(), path("A"));
    EXPECT_TRUE(db.connected());
    EXPECT_NO_THROW(db.query("SELECT X FROM A"));

    // A work without a value.
    OnDatabase(db, path("B"), [&] { db.execute("INSERT INTO B (X) VALUES (2)"); });
    // One row from each of the two calls.
    EXPECT_EQ(rowsOf("B"), 2);
    EXPECT_EQ(db.databaseName(), path("A"));
}

TEST_F(StoreSwitchTest, TheFirstFailureIsReportedAndTheConnectionGoesBack) {
    struct Case {
        const char* what;
        const char* to;    // the database the work runs on
        const char* back;  // where the connection goes afterwards
        bool workFails;
        const char* reported;  // part of the message thrown
        bool backOnA;          // else left off, on the unreachable database
    };
    // No file named missing or gone is ever created, so switching to either fails. When both the
    // work and the switch back fail, the message must be the work's, NAO_EXISTE, and not the one
    // about gone.fdb.
    const Case cases[] = {
        {"work fails", "B", "A", true, "NAO_EXISTE", true},
        {"switch fails", "missing", "A", false, "missing.fdb", true},
        {"switch-back fails after success", "B", "gone", false, "gone.fdb", false},
        {"switch-back fails after failure", "B", "gone", true, "NAO_EXISTE", false},
        {"switch and switch-back fail", "missing", "gone", false, "missing.fdb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left the connection closed on gone.fdb, so each one starts by
        // going back to A.
        db.switchTo(path("A"));
        // Rows pile up from case to case, so the count is taken anew: it is 0, 1, 1, 2 and 3
        // before the five cases.
        const int before = rowsOf("B");
        bool ran = false;
        try {
            OnDatabase(db, path(c.to), path(c.back), [&] {
                ran = true;
                // Comes before the failing query, so that a row is left behind even when the work
                // fails.
                db.execute("INSERT INTO B (X) VALUES (1)");
                if (c.workFails) db.query("SELECT * FROM NAO_EXISTE");
            });
            // Unlike FAIL(), this does not return, so the checks on the connection below still
            // run.
            ADD_FAILURE() << "nothing thrown";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.reported))) << e.what();
        }
        // The work's statements were committed as they ran; a failed switch
        // runs no work.
        EXPECT_EQ(ran, QString::fromLatin1(c.to) == "B");
        EXPECT_EQ(rowsOf("B"), before + (ran ? 1 : 0));
        EXPECT_EQ(db.connected(), c.backOnA);
        // The name changes even when the database cannot be opened: after a failed switch back it
        // is gone.fdb, with the connection closed.
        EXPECT_EQ(db.databaseName(), path(c.backOnA ? "A" : c.back));
    }
}

TEST_F(StoreSwitchTest, AnyFailureOfTheWorkPassesThroughUnchanged) {
    // An exception that has nothing to do with the database must also trigger the switch back, and
    // keep its type on the way out.
    EXPECT_THROW(OnDatabase(db, path("B"), [] { throw std::invalid_argument("código"); }),
                 std::invalid_argument);
    EXPECT_EQ(db.databaseName(), path("A"));
    EXPECT_TRUE(db.connected());
}
