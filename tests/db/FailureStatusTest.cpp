/*
 * Provokes real connection failures, keeps each as an exception pointer and checks the exit status
 * FailureStatus() gives it, once as if the command line had named the database and once as if the
 * configuration had. The wrong password case needs the test server running; the others use local
 * files, a closed port, an empty name or a made-up exception.
 */
#include "Database.h"
#include "DatabaseError.h"
#include "ExitStatus.h"
#include "FailureStatus.h"
#include "FirebirdTestServer.h"
#include "NewDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace precifix;
using precifix::db::Database;
using precifix::db::DatabaseError;
using precifix::db::NamedBy;
using precifix::test::FirebirdTestServer;

namespace {

// What the client library reports when `name` is attached, as the commands
// meet it.
std::exception_ptr AttachFailure(const QString& name, const QString& password) {
    // Returns null if the attach succeeds, which the test rejects before asking for a status.
    Database db;
    db.setCredentials("SYSDBA", password);
    db.setDatabaseName(name);
    try {
        db.connect();
    } catch (const DatabaseError&) {
        // The pointer keeps the exception alive after the handler ends, so it can be classified
        // twice later.
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace

// The exit status a command ends with comes from the failures the client
// really reports, and from who named the database.
TEST(FailureStatus, EachCauseGivesItsStatusWhoeverNamedTheDatabase) {
    const auto server = FirebirdTestServer::Find();
    ASSERT_TRUE(server.running()) << "the firebird_server fixture did not run";
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath("dbconfig.ini");
    QFile text(notADatabase);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("[DB]\r\nSUPORTE=x\r\n");
    // Closed before the attach, so the text is on disk when the client opens it.
    text.close();
    const QString onServer = server.remote(server.newFile("status"));
    // The database must exist on the server, leaving the password as the only thing wrong in that
    // case.
    test::NewDatabase(onServer, "SYSDBA", server.password, [](Database&) {});

    using namespace exit_status;
    // The attaches run while this array is being filled. A missing or invalid file changes status
    // with who named it, for example kNoInput against kConfig.
    struct Case {
        const char* name;
        std::exception_ptr failure;
        int byCommandLine;
        int byConfiguration;
    } cases[] = {
        {"no such file", AttachFailure(dir.filePath("falta.fdb"), ""), kNoInput, kConfig},
        {"no database", AttachFailure(notADatabase, ""), kDataError, kConfig},
        {"no server", AttachFailure("127.0.0.1/1:/dados/loja.fdb", ""), kUnavailable, kUnavailable},
        {"wrong password", AttachFailure(onServer, "errada-Senha-7"), kNoPermission, kNoPermission},
        {"no name", AttachFailure("", ""), kConfig, kConfig},
        {"a configuration file", std::make_exception_ptr(std::runtime_error("ilegível")), kConfig,
         kConfig},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.failure) << c.name;
        EXPECT_EQ(db::FailureStatus(c.failure, NamedBy::CommandLine), c.byCommandLine) << c.name;
        EXPECT_EQ(db::FailureStatus(c.failure, NamedBy::Configuration), c.byConfiguration)
            << c.name;
    }
}
