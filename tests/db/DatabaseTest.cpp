/*
 * Runs Database against real Firebird files in a temporary folder that lasts for one test. The
 * fixture creates a.fdb with one table, T, covering the column types of interest, and each of its
 * tests starts from that empty table. Changes go through execute(), whose result is a count of
 * rows, and reads go through query(), whose rows are looked up by column name. Values are bound by
 * parameter name, and failures are expected as DatabaseError. The charset test builds a database
 * of its own, because the character set is chosen before create().
 */
#include "Database.h"
#include "DatabaseError.h"
#include "NewDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using precifix::db::Database;
using precifix::db::DatabaseError;
using precifix::test::NewDatabase;

namespace {

class EmbeddedDatabase : public ::testing::Test {
protected:
    // The name and credentials are set before create(), and the first statement follows without a
    // call to connect().
    void SetUp() override {
        // A failed assertion here skips the test body. Without a valid folder, path() would
        // resolve against the working folder and leave a.fdb there.
        ASSERT_TRUE(dir.isValid());
        db.setDatabaseName(path("a.fdb"));
        db.setCredentials("SYSDBA", "unused-in-embedded");
        db.create();
        db.execute(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), V DOUBLE PRECISION,"
            " N NUMERIC(15,2), D DATE, H TIME, DH TIMESTAMP, OBS BLOB SUB_TYPE TEXT, C CHAR(3))");
    }
    QString path(const QString& file) const { return QDir(dir.path()).filePath(file); }

    // Declared before db, so it is destroyed after it: the Database object is gone by the time the
    // folder and its files are removed.
    QTemporaryDir dir;
    Database db;
};

}  // namespace

TEST_F(EmbeddedDatabase, BindsAndReadsEveryTypeByName) {
    const QDateTime when(QDate(2026, 5, 17), QTime(14, 30, 5));
    // :V and :Nome each appear twice but are given once, and the keys differ in case from the
    // statement. The text ':Codigo' inside the bound value must stay plain text and not be taken
    // for a parameter.
    EXPECT_EQ(db.execute("INSERT INTO T (ID, NOME, V, N, D, H, DH, OBS, C) VALUES"
                         " (:Id, :Nome, :V, :V, :D, :H, :DH, :Nome, 'AB')",
                         {{"id", 1},
                          {"NOME", QStringLiteral("Câmara ':Codigo' 26\"")},
                          {"v", 12.345},
                          {"D", when.date()},
                          {"H", when.time()},
                          {"DH", when}}),
              1);
    // Binds a 64-bit value to an INTEGER column and leaves every other column null for the checks
    // on the second row.
    db.execute("INSERT INTO T (ID) VALUES (:Id)", {{"Id", QVariant::fromValue<qint64>(2)}});

    const auto r = db.query(
        "SELECT id, nome, v, n, d, h, dh, obs, c FROM T WHERE ID = :Id OR ID = :Id2 ORDER BY ID",
        {{"Id", 1}, {"Id2", 2}});
    // Stops the test here if a row is missing, since r[0] and r[1] are read below.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.columns(), (QStringList{"ID", "NOME", "V", "N", "D", "H", "DH", "OBS", "C"}));
    const auto& a = r[0];
    EXPECT_EQ(a["Id"].toInt(), 1);
    EXPECT_EQ(a["nome"].toString(), QStringLiteral("Câmara ':Codigo' 26\""));
    EXPECT_DOUBLE_EQ(a["V"].toDouble(), 12.345);
    // The same 12.345 went into V and N; NUMERIC(15,2) keeps two decimals, so N reads back as
    // 12.35.
    EXPECT_DOUBLE_EQ(a["N"].toDouble(), 12.35);
    EXPECT_EQ(a["D"].toDate(), when.date());
    EXPECT_EQ(a["H"].toTime(), when.time());
    EXPECT_EQ(a["DH"].toDateTime(), when);
    EXPECT_EQ(a["OBS"].toString(), QStringLiteral("Câmara ':Codigo' 26\""));
    // CHAR(3) is padded with blanks, and the padding is kept on reading: 'AB' comes back as "AB ".
    EXPECT_EQ(a["C"].toString(), QStringLiteral("AB "));
    const auto& b = r[1];
    // Starts at 1 because column 0 is the key, the one value this row was given.
    for (int i = 1; i < b.size(); ++i) EXPECT_TRUE(b[i].isNull()) << i;
    EXPECT_EQ(b["V"].toDouble(), 0.0);

    // NULL parameters, and a statement that changes nothing.
    EXPECT_EQ(
        db.execute("UPDATE T SET NOME = :Nome WHERE ID = :Id", {{"Nome", QVariant()}, {"Id", 1}}),
        1);
    EXPECT_TRUE(db.query("SELECT NOME FROM T WHERE ID = 1").value("NOME").isNull());
    // Matching no row is no error: the count is simply 0.
    EXPECT_EQ(db.execute("UPDATE T SET NOME = 'x' WHERE ID = :Id", {{"Id", 99}}), 0);
    // A value under another name does not fill :Id by position; the unmatched parameter throws.
    EXPECT_THROW(db.query("SELECT * FROM T WHERE ID = :Id", {{"Outro", 1}}), DatabaseError);
}

// One statement run again and again, its values given each time in another
// order, with names in another case, with values it does not use, or without
// one it needs: each run binds its own values by name.
TEST_F(EmbeddedDatabase, AStatementRunAgainBindsEachRunsValuesByName) {
    const QString insert = "INSERT INTO T (ID, NOME, V) VALUES (:Id, :Nome, :V)";
    const precifix::db::Params runs[] = {
        {{"Id", 1}, {"Nome", "um"}, {"V", 1.5}},
        {{"Id", 2}, {"Nome", "dois"}, {"V", 2.5}},
        {{"V", 3.5}, {"Id", 3}, {"Nome", "tres"}},
        {{"nome", "quatro"}, {"v", 4.5}, {"ID", 4}},
        {{"Outro", 0}, {"Nome", "cinco"}, {"Id", 5}, {"V", 5.5}},
        {{"Nome", "seis"}, {"Id", 6}, {"V", 6.5}},
    };
    for (const auto& values : runs) db.execute(insert, values);
    // V is missing, so this run must fail and not reuse the 6.5 bound by the run before it. The
    // next insert shows that the statement still works afterwards.
    EXPECT_THROW(db.execute(insert, {{"Nome", "sete"}, {"Id", 7}}), DatabaseError);
    EXPECT_EQ(db.execute(insert, {{"Id", 8}, {"Nome", "oito"}, {"V", 8.5}}), 1);

    const auto rows = db.query("SELECT ID, NOME, V FROM T ORDER BY ID");
    QStringList shown;
    for (const auto& r : rows)
        shown << r["ID"].toString() + ' ' + r["NOME"].toString() + ' ' + r["V"].toString();
    // There is no 7, because that insert threw. The numbers are written with a decimal comma.
    EXPECT_EQ(shown, (QStringList{"1 um 1,5", "2 dois 2,5", "3 tres 3,5", "4 quatro 4,5",
                                  "5 cinco 5,5", "6 seis 6,5", "8 oito 8,5"}));
}

TEST_F(EmbeddedDatabase, AnInfinityOrNaNNeverReachesAColumn) {
    db.execute("INSERT INTO T (ID, V) VALUES (1, 2.5)");
    for (double v :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        try {
            // The call has to throw; if it returns, FAIL() ends the test and names the value that
            // got through.
            db.execute("UPDATE T SET V = :Valor WHERE ID = 1", {{"Valor", v}});
            FAIL() << v;
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(), "Valor não numérico para o parâmetro Valor") << v;
        }
    }
    // The row still holds the 2.5 it started with, so none of the three updates touched it.
    EXPECT_DOUBLE_EQ(db.query("SELECT V FROM T WHERE ID = 1").value("V").toDouble(), 2.5);
}

TEST_F(EmbeddedDatabase, ExecutesProceduresAndReportsErrorsWithCodes) {
    // The body's own :A and :B pass through although no values are given for them.
    db.execute(
        "CREATE PROCEDURE P (A INTEGER, B INTEGER) AS BEGIN "
        "UPDATE OR INSERT INTO T (ID, V) VALUES (:A, :B) MATCHING (ID); END");
    db.execute("EXECUTE PROCEDURE P :Codigo, :Quant", {{"Codigo", 5}, {"Quant", 7}});
    EXPECT_EQ(db.query("SELECT V FROM T WHERE ID = 5").value("v").toInt(), 7);

    try {
        db.query("SELECT * FROM Nao_Existe");
        FAIL();
    } catch (const DatabaseError& e) {
        // -204 is Firebird's SQL code for an unknown table. The server folds unquoted names to
        // upper case, hence NAO_EXISTE in the message.
        EXPECT_EQ(e.sqlCode(), -204);
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_TRUE(e.message().contains("NAO_EXISTE")) << e.what();
        EXPECT_EQ(e.className(), "DatabaseError");
    }
    // The connection stays usable after a failed statement.
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM T").value("COUNT").toInt(), 1);
}

TEST_F(EmbeddedDatabase, TransactionsCommitOrRollBackAsAWhole) {
    db.inTransaction([&] {
        for (int i = 1; i <= 3; ++i) db.execute("INSERT INTO T (ID) VALUES (:Id)", {{"Id", i}});
    });
    // Row 4 goes in first, then the duplicate key 1 throws. The exception leaves inTransaction()
    // and row 4 is undone with it, so the count stays at 3, not 4.
    EXPECT_THROW(db.inTransaction([&] {
        db.execute("INSERT INTO T (ID) VALUES (:Id)", {{"Id", 4}});
        db.execute("INSERT INTO T (ID) VALUES (:Id)", {{"Id", 1}});  // duplicate key
    }),
                 DatabaseError);
    EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM T").value("n").toInt(), 3);
}

TEST_F(EmbeddedDatabase, AReadOnlyConnectionReadsAndTheServerRefusesEveryWrite) {
    db.execute("INSERT INTO T (ID, V) VALUES (1, 2.5)");
    db.execute(
        "CREATE PROCEDURE P (A INTEGER) AS BEGIN "
        "UPDATE OR INSERT INTO T (ID) VALUES (:A) MATCHING (ID); END");
    // Set on an open connection, after the row and the procedure exist, since creating them is
    // itself a write.
    db.setReadOnly(true);
    EXPECT_EQ(db.query("SELECT V FROM T WHERE ID = 1").value("V").toDouble(), 2.5);
    for (const char* write : {
             "INSERT INTO T (ID) VALUES (2)",
             "UPDATE T SET V = 3 WHERE ID = 1",
             "UPDATE OR INSERT INTO T (ID, V) VALUES (1, 4) MATCHING (ID)",
             "DELETE FROM T",
             "EXECUTE PROCEDURE P 3",
         })
        EXPECT_THROW(db.execute(write), DatabaseError) << write;
    EXPECT_THROW(db.inTransaction([&] { db.execute("DELETE FROM T"); }), DatabaseError);
    // It stays read-only on every database it is pointed at.
    db.switchTo(path("a.fdb"));
    EXPECT_THROW(db.execute("DELETE FROM T"), DatabaseError);

    db.setReadOnly(false);
    // Still one row: no refused insert, procedure call or delete left a trace. The delete that
    // follows succeeds on the same object.
    EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM T").value("N").toInt(), 1);
    EXPECT_EQ(db.execute("DELETE FROM T"), 1);
}

TEST_F(EmbeddedDatabase, SwitchesBetweenDatabasesAndFailsClearly) {
    // Made beforehand through a separate Database, because switchTo() opens existing files and
    // fails on a missing one.
    NewDatabase(path("b.fdb"),
                [](Database& other) { other.execute("CREATE TABLE B (X INTEGER)"); });

    db.switchTo(path("b.fdb"));
    EXPECT_TRUE(db.connected());
    EXPECT_NO_THROW(db.query("SELECT X FROM B"));
    // The name cannot be changed under an open connection; switchTo() is the way to move.
    EXPECT_THROW(db.setDatabaseName(path("a.fdb")), DatabaseError);
    db.switchTo(path("a.fdb"));
    EXPECT_NO_THROW(db.query("SELECT ID FROM T"));

    try {
        db.switchTo(path("missing.fdb"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(path("missing.fdb"))) << e.what();
        EXPECT_FALSE(e.message().contains("unused-in-embedded"));
    }
    // A failed switch does not fall back to a.fdb: the object is left disconnected and queries
    // throw. The name can then be set again, and an empty one is refused by connect().
    EXPECT_FALSE(db.connected());
    EXPECT_THROW(db.query("SELECT 1 FROM RDB$DATABASE"), DatabaseError);
    db.setDatabaseName({});
    EXPECT_THROW(db.connect(), DatabaseError);
}

TEST(DatabaseCharset, Win1252DatabaseKeepsAccents) {
    QTemporaryDir dir;
    Database db;
    db.setCharset("win1252");
    EXPECT_EQ(db.charset(), "WIN1252");
    db.setDatabaseName(QDir(dir.path()).filePath("w.fdb"));
    db.create();
    db.execute("CREATE TABLE T (NOME VARCHAR(20))");
    db.execute("INSERT INTO T VALUES (:N)", {{"N", QStringLiteral("Tibaçuna – €")}});
    EXPECT_EQ(db.query("SELECT NOME FROM T").value("NOME").toString(),
              QStringLiteral("Tibaçuna – €"));
    // Twelve characters in twelve bytes, so the column really stores one byte each; UTF-8 would
    // need 17, with two for ç and three each for – and €.
    EXPECT_EQ(db.query("SELECT OCTET_LENGTH(NOME) AS L FROM T").value("L").toInt(), 12);
    EXPECT_THROW(db.setCharset("KLINGON"), DatabaseError);
}
