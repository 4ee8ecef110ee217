#include "Database.h"
#include "DatabaseError.h"
#include "FirebirdTestServer.h"
#include "NewDatabase.h"
#include "StoreSwitch.h"

#include <QTemporaryDir>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using precifix::db::Database;
using precifix::db::DatabaseError;
using precifix::db::OnDatabase;
using precifix::test::FirebirdTestServer;
using precifix::test::NewDatabase;

namespace {

// A server of the test's own with two databases, each with a table that
// names it; the connection starts on A. The shared test server must never
// go down under the other tests, so this one is started apart.
class LostConnection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        server = FirebirdTestServer::StartOwn(dir.path());
        ASSERT_TRUE(server.running());
        for (const char* name : {"A", "B"}) {
            NewDatabase(path(name), "SYSDBA", server.password, [&](Database& maker) {
                maker.execute("CREATE TABLE LOJA (NOME VARCHAR(20))");
                maker.execute("INSERT INTO LOJA VALUES (:Nome)", {{"Nome", name}});
            });
        }
        db.setCredentials("SYSDBA", server.password);
        db.switchTo(path("A"));
    }
    void TearDown() override { server.control("stop"); }

    QString path(const QString& name) const {
        return server.remote(QDir(dir.path()).filePath("databases/" + name + ".fdb"));
    }
    QString store() { return db.query("SELECT NOME FROM LOJA").value("NOME").toString(); }
    // The failure of the next statement.
    DatabaseError failure() {
        try {
            store();
        } catch (const DatabaseError& e) {
            return e;
        }
        ADD_FAILURE() << "the statement did not fail";
        return DatabaseError(QString());
    }
    void takeDown(bool crash) { crash ? server.kill() : void(server.control("stop")); }

    QTemporaryDir dir;
    FirebirdTestServer server;
    Database db;
};

}  // namespace

TEST_F(LostConnection, AfterAServerRestartTheFirstStatementAttachesAgainAndRuns) {
    // What the first action after the restart is: nothing of it ran when
    // the dead link shows, so it runs on a new attachment.
    struct Case {
        const char* first;
        std::function<void()> run;
    } cases[] = {
        {"a query", [&] { EXPECT_EQ(store(), "A"); }},
        {"a write", [&] { EXPECT_EQ(db.execute("UPDATE LOJA SET NOME = 'A'"), 1); }},
        {"a transaction",
         [&] {
             db.inTransaction([&] {
                 EXPECT_EQ(store(), "A");
                 db.execute("INSERT INTO LOJA VALUES ('A2')");
             });
             db.execute("DELETE FROM LOJA WHERE NOME = 'A2'");
         }},
        {"a plan", [&] { EXPECT_FALSE(db.plan("SELECT NOME FROM LOJA").isEmpty()); }},
    };
    for (const Case& c : cases) {
        for (const bool crash : {true, false}) {
            SCOPED_TRACE(std::string(c.first) + (crash ? ", killed" : ", stopped"));
            db.switchTo(path("B"));
            db.switchTo(path("A"));  // an attachment kept on each
            takeDown(crash);
            ASSERT_TRUE(server.control("restart"));

            EXPECT_NO_THROW(c.run());
            EXPECT_TRUE(db.connected());
            EXPECT_EQ(db.databaseName(), path("A"));
            // The attachment kept on the other database is found again too.
            db.switchTo(path("B"));
            EXPECT_EQ(store(), "B");
            db.switchTo(path("A"));
        }
    }
}

TEST_F(LostConnection, ALossAfterAStatementOfATransactionRanIsReportedAndNothingOfItStays) {
    try {
        db.inTransaction([&] {
            db.execute("INSERT INTO LOJA VALUES ('X')");
            server.kill();
            db.execute("INSERT INTO LOJA VALUES ('Y')");
        });
        ADD_FAILURE() << "the transaction did not fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_TRUE(e.message().contains(path("A"))) << e.what();
        EXPECT_FALSE(e.message().contains(server.password));
    }
    EXPECT_FALSE(db.connected());
    ASSERT_TRUE(server.control("restart"));
    EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM LOJA").value("N").toInt(), 1);
    EXPECT_EQ(store(), "A");
}

TEST_F(LostConnection, WhileTheServerIsDownEachStatementTriesOnceAndNamesTheDatabase) {
    takeDown(true);
    EXPECT_TRUE(failure().connectionLost());
    for (int i = 0; i < 2; ++i) {
        const DatabaseError down = failure();
        EXPECT_TRUE(down.message().contains(path("A"))) << down.what();
        EXPECT_FALSE(db.connected());
    }
    ASSERT_TRUE(server.control("restart"));
    EXPECT_EQ(store(), "A");

    // Closed on purpose, or pointed at another database while down, the
    // connection stays closed.
    db.disconnect();
    EXPECT_TRUE(failure().message().contains("não está conectado"));
    db.connect();
    server.kill();
    EXPECT_TRUE(failure().connectionLost());
    db.setDatabaseName(path("B"));
    EXPECT_TRUE(failure().message().contains("não está conectado"));
}

TEST_F(LostConnection, TheSwitchBackRulesHoldWhenTheServerGoesDuringTheWork) {
    try {
        OnDatabase(db, path("B"), [&] {
            server.kill();
            return store();
        });
        ADD_FAILURE() << "the work did not fail";
    } catch (const DatabaseError& e) {
        // The work's failure is the one reported; the switch back, which
        // failed too, still pointed the connection at A.
        EXPECT_TRUE(e.message().contains(path("B"))) << e.what();
    }
    EXPECT_FALSE(db.connected());
    EXPECT_EQ(db.databaseName(), path("A"));
    ASSERT_TRUE(server.control("restart"));
    EXPECT_EQ(store(), "A");
}
