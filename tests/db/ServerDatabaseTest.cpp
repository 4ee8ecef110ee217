/*
 * Exercises Database through the network client against the shared test server: switching, a
 * refused login, an unreachable port and a name without a port. A test first looks the server up
 * and stops if it is not running. Database files get unique names from newFile(), so tests sharing
 * the server do not collide.
 */
#include "Database.h"
#include "DatabaseError.h"
#include "FirebirdTestServer.h"
#include "NewDatabase.h"

#include <gtest/gtest.h>

using precifix::db::Database;
using precifix::db::DatabaseError;
using precifix::test::FirebirdTestServer;
using precifix::test::NewDatabase;

TEST(ServerDatabase, ConnectsSwitchesAndRejectsWrongCredentials) {
    const auto server = FirebirdTestServer::Find();
    ASSERT_TRUE(server.running()) << "the firebird_server fixture did not run";
    const QString a = server.remote(server.newFile("a"));
    const QString b = server.remote(server.newFile("b"));
    // Both databases have the same table, and only its row tells them apart, so the same query
    // shows which one the connection is on.
    for (const QString& name : {a, b}) {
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
        // This wording comes from Firebird's own login error; together with the nonzero code below
        // it shows that the server's refusal was passed on. Neither password may appear in the
        // message.
        EXPECT_TRUE(e.message().contains("user name and password")) << e.what();
        EXPECT_FALSE(e.message().contains("wrong-Secret-9"));
        EXPECT_FALSE(e.message().contains(server.password));
        EXPECT_NE(e.gdsCode(), 0);
    }
    EXPECT_FALSE(db.connected());
    db.setCredentials("SYSDBA", server.password);
    db.connect();
    // disconnect() and the failed login kept the database name, so the connection comes back to b,
    // the last one selected.
    EXPECT_EQ(db.query("SELECT NOME FROM LOJA").value("nome").toString(), "B");
}

TEST(ServerDatabase, UnreachableServerIsADatabaseError) {
    const auto server = FirebirdTestServer::Find();
    ASSERT_TRUE(server.running());
    Database db;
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
    // Written out by hand because remote() would put the port in the name.
    db.setDatabaseName("127.0.0.1:" + server.newFile("noport"));
    db.setCredentials("SYSDBA", server.password);
    // Creating the file works only if the client took its default port from the configuration set
    // above.
    db.create();
    EXPECT_EQ(db.query("SELECT 1 AS UM FROM RDB$DATABASE").value("UM").toInt(), 1);
}
