/*
 * Runs Database against a Firebird server that a fixture outside the program has started, covering
 * login, switching files, an unreachable address, the default port and write conflicts. The tests
 * look the server up with Find and stop at once when it is not running. Each works on files under
 * names of its own. Login and database name are set before connecting, and failures are expected
 * as DatabaseError, whose text must not give a password away.
 */
#include "Database.h"
#include "DatabaseError.h"
#include "FirebirdTestServer.h"
#include "NewDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using precifix::db::Database;
using precifix::db::DatabaseError;
using precifix::test::FirebirdTestServer;
using precifix::test::NewDatabase;

TEST(ServerDatabase, ConnectsSwitchesAndRejectsWrongCredentials) {
    const auto server = FirebirdTestServer::Find();
    ASSERT_TRUE(server.running()) << "the firebird_server fixture did not run";
    const QString a = server.remote(server.newFile("a"));
    const QString b = server.remote(server.newFile("b"));
    for (const QString& name : {a, b}) {
        // The single row names its file, so the queries below tell which database the connection
        // is really on.
        NewDatabase(name, "SYSDBA", server.password, [&](Database& maker) {
            maker.execute("CREATE TABLE LOJA (NOME VARCHAR(20))");
            maker.execute("INSERT INTO LOJA VALUES (:Nome)", {{"Nome", name == a ? "A" : "B"}});
        });
    }

    Database db;
    db.setCredentials("SYSDBA", server.password);
    db.switchTo(a);
    EXPECT_EQ(db.query("SELECT NOME FROM LOJA").value("nome").toString(), "A");
    db.switchTo(b);
    EXPECT_EQ(db.query("SELECT NOME FROM LOJA").value("nome").toString(), "B");

    // The parameters are replaced, not added to: the wrong password is the one used.
    db.disconnect();
    db.setCredentials("SYSDBA", "wrong-Secret-9");
    try {
        db.connect();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("user name and password")) << e.what();
        EXPECT_FALSE(e.message().contains("wrong-Secret-9"));
        EXPECT_FALSE(e.message().contains(server.password));
        EXPECT_NE(e.gdsCode(), 0);
    }
    // A refused login leaves the object closed but reusable: only the credentials are set again,
    // and the name kept from the last switchTo leads back to b, hence the B below.
    EXPECT_FALSE(db.connected());
    db.setCredentials("SYSDBA", server.password);
    db.connect();
    EXPECT_EQ(db.query("SELECT NOME FROM LOJA").value("nome").toString(), "B");
}

TEST(ServerDatabase, UnreachableServerIsADatabaseError) {
    const auto server = FirebirdTestServer::Find();
    ASSERT_TRUE(server.running());
    Database db;
    // The login is right, so only the address can make connect fail.
    db.setCredentials("SYSDBA", server.password);
    // Port 1 on loopback: nothing listens there.
    db.setDatabaseName("127.0.0.1/1:" + server.newFile("none"));
    EXPECT_THROW(db.connect(), DatabaseError);
    EXPECT_FALSE(db.connected());
}

TEST(ServerDatabase, HostWithoutPortUsesTheDefaultPort) {
    const auto server = FirebirdTestServer::Find();
    ASSERT_TRUE(server.running());
    // Each test runs in its own process, so the client reads this
    // configuration (default port = the test server's) at its first call.
    qputenv("FIREBIRD", QDir(server.dir).filePath("client").toUtf8());
    Database db;
    db.setDatabaseName("127.0.0.1:" + server.newFile("noport"));
    db.setCredentials("SYSDBA", server.password);
    db.create();
    EXPECT_EQ(db.query("SELECT 1 AS UM FROM RDB$DATABASE").value("UM").toInt(), 1);
}

// Two clerks at two machines write the same row: the second waits for the
// first one's transaction, and fails as a concurrent update when that one
// commits or holds the row past the lock time-out.
TEST(ServerDatabase, AWriteOnARowAnotherTransactionHoldsFailsAsAConcurrentUpdate) {
    using namespace std::chrono_literals;
    const auto server = FirebirdTestServer::Find();
    ASSERT_TRUE(server.running());
    const QString name = server.remote(server.newFile("conflict"));
    NewDatabase(name, "SYSDBA", server.password, [](Database& maker) {
        maker.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)");
        maker.execute("INSERT INTO T VALUES (1, 0)");
    });
    const auto connected = [&](Database& db) {
        db.setCredentials("SYSDBA", server.password);
        db.switchTo(name);
    };
    // Until the write of the other connection runs, that is waits for the row.
    const auto writeWaits = [&] {
        // A connection of its own, because Firebird fixes what the MON$ tables show for the length
        // of a transaction: the holder's connection, which is inside one when it calls this, would
        // keep rereading the first picture.
        Database watcher;
        connected(watcher);
        // 400 rounds of 25 ms give the write about 10 seconds to appear.
        for (int i = 0; i < 400; ++i) {
            // State 1 is a running statement. The watcher's own query contains the searched text
            // too, so its attachment is left out; the text must stay in step with the UPDATE
            // further down.
            if (watcher
                    .query("SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                           "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT "
                           "CONTAINING 'SET V = 100'")
                    .value("N")
                    .toInt() > 0)
                return;
            std::this_thread::sleep_for(25ms);
        }
        ADD_FAILURE() << "the write never ran";
    };
    struct Case {
        const char* what;
        std::chrono::milliseconds hold;  // after the write started waiting
    } cases[] = {
        {"the other commits while this one waits", 0ms},
        {"the other holds the row past the lock time-out", 11s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::promise<void> holding;
        std::thread other([&] {
            try {
                Database db;
                connected(db);
                db.inTransaction([&] {
                    db.execute("UPDATE T SET V = V + 1 WHERE ID = 1");
                    // Signalled only after the UPDATE, when this transaction owns the row;
                    // earlier, the other write could get there first and succeed.
                    holding.set_value();
                    writeWaits();
                    std::this_thread::sleep_for(c.hold);
                });
            } catch (const DatabaseError& e) {
                ADD_FAILURE() << e.what();
            }
        });
        Database db;
        connected(db);
        holding.get_future().wait();
        try {
            db.execute("UPDATE T SET V = 100 WHERE ID = 1");
            // Not a fatal check: returning here would destroy a thread that is still joinable,
            // which ends the process.
            ADD_FAILURE() << "the write did not wait for the other transaction";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.concurrentUpdate()) << e.what();
            EXPECT_FALSE(e.connectionLost());
        }
        // The join also makes sure the holder's commit is done before the next case or the final
        // read.
        other.join();
    }

    // A failure of another kind is not one.
    Database db;
    connected(db);
    // 0 + 1 + 1: both holders committed, and neither write of 100 got through.
    EXPECT_EQ(db.query("SELECT V FROM T").value("V").toInt(), 2);
    try {
        db.execute("INSERT INTO T VALUES (1, 0)");
        ADD_FAILURE() << "a second row with the same key";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.concurrentUpdate()) << e.what();
    }
}
