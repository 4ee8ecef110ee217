/*
 * Checks how store codes become database paths and how a connection moves between stores. The path
 * tests write a dbconfig.ini into a temporary folder, let the registry read it and ask for paths
 * by code. The switching tests create small databases that each hold their own store's name, so
 * that a query after a switch proves where the connection points. A registry has to read its paths
 * before it can switch; one that has not read them gives empty paths. The same switching is
 * checked on plain file paths and through a local server.
 */
#include "Database.h"
#include "DatabaseError.h"
#include "FirebirdTestServer.h"
#include "StoreRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using precifix::StoreRegistry;
using precifix::db::Database;
using precifix::db::DatabaseError;

namespace {

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed when f
// goes out of scope, so the bytes are written out before the registry reads them.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A database whose one row names it, to see where a connection points.
void CreateMarked(const QString& name, const QString& mark, const QString& password = {}) {
    Database db;
    db.setDatabaseName(name);
    db.setCredentials("SYSDBA", password);
    db.create();
    db.execute("CREATE TABLE LOJA (NOME VARCHAR(20))");
    db.execute("INSERT INTO LOJA VALUES (:Nome)", {{"Nome", mark}});
}

// Reads the one row through the given connection, so the answer depends on the database that is
// open and not on the name the object was given.
QString Mark(Database& db) { return db.query("SELECT NOME FROM LOJA").value("NOME").toString(); }

}  // namespace

TEST(StoreRegistry, StoresKeysAndDefaultsFollowTheStoreTable) {
    struct Row {
        const char* code;
        const char* key;
        const char* path;
    };
    // The key in dbconfig.ini is not always the code: TIBAÇUNA is looked up as TIBACUNA and
    // SOLIMBAG as SOLIMBA. The rows stand in the order of Stores(), because the loop below
    // compares them by index.
    const Row table[] = {
        {"VALDOR", "VALDOR", R"(d:\orvek\dados\orvek.fdb)"},
        {"RUVEX", "RUVEX", R"(d:\orvek\lojas\braveloi\dados\orvek.fdb)"},
        {"TIBAÇUNA", "TIBACUNA", R"(d:\orvek\lojas\tibacuna\dados\orvek.fdb)"},
        {"CORVELO", "CORVELO", R"(d:\orvek\lojas\corvelo\dados\orvek.fdb)"},
        {"SOLIMBAG", "SOLIMBA", R"(d:\orvek\lojas\solimbag\dados\orvek.fdb)"},
        {"ARUNDA", "ARUNDA", R"(d:\orvek\lojas\arunda\dados\orvek.fdb)"},
        {"PEDALUX", "PEDALUX", R"(d:\orvek\lojas\pedalux\dados\orvek.fdb)"},
        {"KX-SOLIMBA", "KX-SOLIMBA", R"(d:\orvek\lojas\kx-solimba\dados\orvek.fdb)"},
        {"KX-PIRAVA", "KX-PIRAVA", R"(d:\orvek\lojas\kx-pirava\dados\orvek.fdb)"},
        {"KXM-1", "KXM-1", R"(d:\orvek\lojas\kxm-1\dados\orvek.fdb)"},
        {"KXN-1", "KXN-1", R"(d:\orvek\lojas\kxn-1\dados\orvek.fdb)"},
        {"TRAVONA", "TRAVONA", R"(d:\orvek\lojas\travona\dados\orvek.fdb)"},
        {"MUTIRA", "MUTIRA", R"(d:\orvek\lojas\mutira\dados\orvek.fdb)"},
    };
    const auto& stores = StoreRegistry::Stores();
    // Stops the test on a different count, since the loop would otherwise read past the end of the
    // shorter table.
    ASSERT_EQ(stores.size(), std::size(table));
    for (size_t i = 0; i < stores.size(); ++i) {
        EXPECT_EQ(stores[i].code, QString::fromUtf8(table[i].code));
        EXPECT_EQ(stores[i].key, QString::fromUtf8(table[i].key));
        EXPECT_EQ(stores[i].defaultPath, QString::fromUtf8(table[i].path));
    }
    EXPECT_EQ(StoreRegistry::Support().key, "SUPORTE");
    EXPECT_EQ(StoreRegistry::Support().defaultPath, R"(d:\orvek\dados\orveksuporte.fdb)");

    // Only the section: every path takes the server host and its built-in default.
    QTemporaryDir dir;
    WriteFile(dir.filePath("dbconfig.ini"), "[DB]\r\n");
    StoreRegistry registry("fbhost");
    registry.ReadStorePaths(dir.path());
    for (const Row& r : table) {
        EXPECT_EQ(registry.StorePath(QString::fromUtf8(r.code)),
                  "fbhost:" + QString::fromUtf8(r.path));
    }
    EXPECT_EQ(registry.SupportPath(), R"(fbhost:d:\orvek\dados\orveksuporte.fdb)");
    EXPECT_EQ(registry.StorePath("valdor"), QString());  // codes are exact texts
}

TEST(StoreRegistry, ReadsKeysCaseInsensitivelyAndValuesVerbatim) {
    QTemporaryDir dir;
    // SOLIMBAG's path has to come from the key solimba, so the line SOLIMBAG=wrong is ignored. The
    // blank after x.fdb is cut off, and the VALDOR line does not count because it stands under
    // another section.
    WriteFile(dir.filePath("dbconfig.ini"),
              "; comment\r\n[db]\r\nsolimba = srv:d:\\orvek\\lojas\\solimbag\\x.fdb \r\n"
              "TibaCuna=srv/3051:/data/tib.fdb\r\nSOLIMBAG=wrong\r\nSUPORTE=/s.fdb\r\n"
              "[Other]\r\nVALDOR=not this one\r\n");
    StoreRegistry registry;
    registry.ReadStorePaths(dir.path());
    // A path taken from the file stays as written, with its own host or none; only a built-in
    // default gets the registry's host in front, as VALDOR shows with localhost.
    EXPECT_EQ(registry.StorePath("SOLIMBAG"), R"(srv:d:\orvek\lojas\solimbag\x.fdb)");
    EXPECT_EQ(registry.StorePath(QStringLiteral("TIBAÇUNA")), "srv/3051:/data/tib.fdb");
    EXPECT_EQ(registry.StorePath("VALDOR"), R"(localhost:d:\orvek\dados\orvek.fdb)");
    EXPECT_EQ(registry.SupportPath(), "/s.fdb");
}

TEST(StoreRegistry, MissingOrMalformedFiles) {
    QTemporaryDir dir;
    StoreRegistry registry;
    registry.ReadStorePaths(dir.path());  // no file: nothing changes
    EXPECT_EQ(registry.StorePath("VALDOR"), QString());
    EXPECT_EQ(registry.SupportPath(), QString());

    WriteFile(dir.filePath("dbconfig.ini"), "[DB]\r\nVALDOR=/v.fdb\r\n");
    registry.ReadStorePaths(dir.path());
    ASSERT_TRUE(QFile::remove(dir.filePath("dbconfig.ini")));
    registry.ReadStorePaths(dir.path());  // the file went away: the paths stay
    EXPECT_EQ(registry.StorePath("VALDOR"), "/v.fdb");

    // Lines that are neither sections nor keys are passed over; the keys take defaults.
    WriteFile(dir.filePath("dbconfig.ini"), "\xff\xfe garbage\r\nVALDOR\r\n=x\r\n[DB\r\n");
    // Reading a file that exists replaces what was known: /v.fdb from the earlier read gives way
    // to the default, unlike the read without a file, which kept it.
    registry.ReadStorePaths(dir.path());
    EXPECT_EQ(registry.StorePath("VALDOR"), R"(localhost:d:\orvek\dados\orvek.fdb)");

    // A dbconfig.ini that cannot be read is an error, not silently the defaults.
    ASSERT_TRUE(QFile::remove(dir.filePath("dbconfig.ini")));
    // A directory under that name exists but cannot be read as a file, which sets this case apart
    // from a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dbconfig.ini"));
    EXPECT_THROW(registry.ReadStorePaths(dir.path()), std::runtime_error);
}

TEST(StoreRegistry, SwitchesOverEmbeddedPaths) {
    QTemporaryDir dir;
    CreateMarked(dir.filePath("valdor.fdb"), "VALDOR");
    CreateMarked(dir.filePath("ruvex.fdb"), "RUVEX");
    // CORVELO points at a file that is never created, which gives the test its unreachable store.
    WriteFile(dir.filePath("dbconfig.ini"), ("[DB]\r\nVALDOR=" + dir.filePath("valdor.fdb") +
                                             "\r\nRUVEX=" + dir.filePath("ruvex.fdb") +
                                             "\r\nCORVELO=" + dir.filePath("missing.fdb") + "\r\n")
                                                .toUtf8());
    StoreRegistry registry;
    registry.ReadStorePaths(dir.path());
    Database db;
    db.setDatabaseName(registry.StorePath("VALDOR"));
    db.connect();
    // PickStore compares with this text and updates it, so it has to name the store that was
    // connected by hand just above.
    QString current = "VALDOR";

    EXPECT_TRUE(registry.PickStore(db, 1, "RUVEX", current));
    EXPECT_EQ(current, "RUVEX");
    EXPECT_EQ(Mark(db), "RUVEX");

    // The store that is already current does not reconnect, unless the
    // connection went down.
    EXPECT_FALSE(registry.PickStore(db, 1, "RUVEX", current));
    db.disconnect();
    EXPECT_TRUE(registry.PickStore(db, 1, "RUVEX", current));
    EXPECT_EQ(Mark(db), "RUVEX");
    db.disconnect();

    // No selection does nothing; a text that is no store reconnects where it was.
    registry.SwitchToStore(db, -1, "VALDOR");
    EXPECT_FALSE(db.connected());
    // Valdor is not the exact code VALDOR, so no new path is set. The connection still carries
    // RUVEX's name and opens that database again.
    registry.SwitchToStore(db, 3, "Valdor");
    EXPECT_EQ(Mark(db), "RUVEX");

    // An unreachable store leaves the connection closed until the next good
    // switch, and forgets the store it was on, so picking that one switches.
    EXPECT_THROW(registry.PickStore(db, 3, "CORVELO", current), DatabaseError);
    EXPECT_FALSE(db.connected());
    EXPECT_EQ(current, "");
    // RUVEX was the last store reached, yet this pick must return true: the failed switch emptied
    // current, so the comparison no longer finds the store already chosen.
    EXPECT_TRUE(registry.PickStore(db, 1, "RUVEX", current));
    EXPECT_EQ(Mark(db), "RUVEX");
    registry.PickStore(db, 0, "VALDOR", current);
    EXPECT_EQ(Mark(db), "VALDOR");

    // Without a dbconfig.ini the paths are empty and the switch fails clearly.
    StoreRegistry unread;
    // The connection is open on VALDOR at this point, and the switch must still fail instead of
    // quietly staying there.
    EXPECT_THROW(unread.SwitchToStore(db, 0, "VALDOR"), DatabaseError);
}

TEST(StoreRegistry, SwitchesOverTheLoopbackServer) {
    const auto server = precifix::test::FirebirdTestServer::Find();
    // Without a running server the test fails here instead of being skipped.
    ASSERT_TRUE(server.running());
    const QString valdor = server.remote(server.newFile("valdor"));
    const QString mutira = server.remote(server.newFile("mutira"));
    CreateMarked(valdor, "VALDOR", server.password);
    CreateMarked(mutira, "MUTIRA", server.password);
    QTemporaryDir dir;
    WriteFile(dir.filePath("dbconfig.ini"),
              ("[DB]\r\nVALDOR=" + valdor + "\r\nMUTIRA=" + mutira + "\r\n").toUtf8());
    StoreRegistry registry;
    registry.ReadStorePaths(dir.path());
    Database db;
    // The password is set once on the connection and has to survive both switches, since
    // SwitchToStore receives only the selection and the code.
    db.setCredentials("SYSDBA", server.password);
    registry.SwitchToStore(db, 12, "MUTIRA");
    EXPECT_EQ(Mark(db), "MUTIRA");
    registry.SwitchToStore(db, 0, "VALDOR");
    EXPECT_EQ(Mark(db), "VALDOR");
    // The connection keeps the full remote name, just as it was written into dbconfig.ini.
    EXPECT_EQ(db.databaseName(), valdor);
}
