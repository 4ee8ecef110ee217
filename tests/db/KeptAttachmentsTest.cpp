/*
 * Checks that a Database leaves its attachment open when it switches away, takes it up again with
 * its prepared statements on return, and gives it up when the login or character set changes. The
 * watcher is a second connection that stays on A and reads Firebird's monitoring tables, so the
 * tests see what the engine has open and not just what Database says of itself.
 */
#include "Database.h"
#include "NewDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using precifix::db::Database;
using precifix::test::NewDatabase;

namespace {

// Two embedded databases; the connection under test moves between them and
// a watcher on the first counts the attachments it has there.
class KeptAttachments : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"A", "B"}) {
            NewDatabase(path(name), [](Database& maker) {
                maker.execute("CREATE TABLE T (X INTEGER)");
                maker.execute("INSERT INTO T VALUES (1)");
            });
        }
        // The watcher shows up in the monitoring tables as well, which is why othersOnA() leaves
        // out CURRENT_CONNECTION.
        watcher.setDatabaseName(path("A"));
        watcher.connect();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name + ".fdb"); }
    // The engine numbers attachments within a database, so an equal number on the same database
    // means the same attachment, and a reconnection shows as a new number.
    qint64 attachmentId() {
        return db.query("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE").value("ID").toInt64();
    }
    // User attachments on A other than the watcher's.
    int othersOnA() {
        // Monitoring tables give a snapshot that stays fixed within a transaction, so repeated
        // counts are fresh only if each query runs in a new one. The system flag filters out the
        // engine's own attachments.
        return watcher
            .query(
                "SELECT COUNT(*) AS N FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND "
                "MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
            .value("N")
            .toInt();
    }

    QTemporaryDir dir;
    Database watcher;
    Database db;
};

}  // namespace

TEST_F(KeptAttachments, ASwitchBackSelectsTheAttachmentAndStatementsItLeft) {
    db.switchTo(path("A"));
    const qint64 onA = attachmentId();
    db.switchTo(path("B"));
    const qint64 onB = attachmentId();
    EXPECT_EQ(othersOnA(), 1);  // left, not closed
    for (int i = 0; i < 3; ++i) {
        db.switchTo(path("A"));
        EXPECT_EQ(attachmentId(), onA);
        EXPECT_EQ(db.query("SELECT X FROM T WHERE X = :X", {{"X", 1}}).size(), 1);
        db.switchTo(path("B"));
        EXPECT_EQ(attachmentId(), onB);
    }
    // Prepared once on A, however often the connection came back to it.
    EXPECT_EQ(watcher
                  .query("SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :Id "
                         "AND MON$SQL_TEXT STARTING WITH 'SELECT X FROM T'",
                         {{"Id", onA}})
                  .value("N")
                  .toInt(),
              1);

    // Closing the connection closes what it kept.
    db.disconnect();
    EXPECT_FALSE(db.connected());
    // The connection was on B when it closed, so this shows that the attachment kept on A went
    // too.
    EXPECT_EQ(othersOnA(), 0);
    // Reopens B, the database last selected, under a new attachment number.
    db.connect();
    EXPECT_NE(attachmentId(), onB);
}

TEST_F(KeptAttachments, AnotherLoginNeverGoesOnInAnAttachmentOfThePreviousOne) {
    struct Case {
        const char* what;
        const char* user;
        const char* password;
        const char* charset;
    };
    // Each row changes one thing from the login before it, starting from ANA with an empty
    // password: first the user, then the password, then the character set.
    const Case cases[] = {
        {"another user", "BIA", "", "UTF8"},
        {"another password", "BIA", "outra", "UTF8"},
        {"another character set", "BIA", "outra", "WIN1252"},
    };
    db.setCredentials("ANA", "");
    db.switchTo(path("A"));
    qint64 previous = attachmentId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.switchTo(path("B"));
        // The login changes while the connection is on B and the attachment to A is only kept, so
        // the switch back must notice that it belongs to the old login.
        db.setCredentials(c.user, c.password);
        db.setCharset(c.charset);
        db.switchTo(path("A"));
        const qint64 now = attachmentId();
        EXPECT_NE(now, previous);
        previous = now;
        const auto login = db.query(
            "SELECT CURRENT_USER AS U, MON$CHARACTER_SET_ID AS CS FROM MON$ATTACHMENTS WHERE "
            "MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        EXPECT_EQ(login.value("U").toString(), c.user);
        // 4 and 53 are Firebird's ids for UTF8 and WIN1252.
        EXPECT_EQ(login.value("CS").toInt(), QByteArray(c.charset) == "UTF8" ? 4 : 53);
        EXPECT_EQ(othersOnA(), 1);  // the previous login's attachment is closed
    }
}
