/*
 * Checks how user rights are parsed, read and applied. The first tests feed list texts straight to
 * the parsing functions. The fixture tests then store such texts in a support database and read
 * them through a connection that belongs to the working database, which must be back there
 * afterwards, also after a failure. The last test applies the rights to a form and looks at which
 * fields stay usable.
 */
#include "Database.h"
#include "DatabaseError.h"
#include "Form.h"
#include "Schema.h"
#include "ScriptedUi.h"
#include "UserRights.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace precifix;

namespace {

// Whether `valor` lists `user`, for the two ways of reading a list.
struct ListedCase {
    const char* valor;
    const char* user;
    bool listed;
};

// Lists is any callable that takes the list text and the user, so the same kind of table serves
// both parsing functions.
template <class Lists>
void ExpectListed(std::initializer_list<ListedCase> cases, Lists lists) {
    for (const ListedCase& c : cases) {
        EXPECT_EQ(lists(QString::fromUtf8(c.valor), QString::fromUtf8(c.user)), c.listed)
            << c.valor << " / " << c.user;
    }
}

}  // namespace

TEST(UserRights, ListsOnlyWholeNames) {
    // Semicolon, comma, blank and apostrophe end a name, while underscore and dot belong to it.
    // ANA_2 is therefore one name, and ANA is not found in it.
    ExpectListed(
        {
            {"ANA;JOAO", "ANA", true},
            {"JOAO, ANA", "ANA", true},
            {"'JOAO' 'ANA'", "ANA", true},
            {"MARIANA;JOAO", "ANA", false},  // a part of a longer name
            {"MARIANA;JOAO", "MARIANA", true},
            {"ANA_2", "ANA", false},
            {"ana", "ANA", false},  // names compare case-sensitively
            {"joao.silva;ANA", "joao.silva", true},
            {"ANA;JOAO", "", false},  // an empty name holds nothing
            {"", "", false},
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO", "DEMO", true},
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO", "DEM", false},
        },
        ListsUser);
}

TEST(UserRights, OnlyTheUserPartGrantsTheProtectedPromotionRight) {
    // Only names after the word USUARIOS and its colon count, with or without a blank between.
    // DEMO directly after the comma grants nothing.
    ExpectListed(
        {
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO;GERENTE", "DEMO", true},
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO;GERENTE", "GERENTE", true},
            {"PROMOCOES: \"101;102\", USUARIOS:DEMO", "DEMO", true},
            // The list's own words and numbers are no names.
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO", "PROMOCOES", false},
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO", "USUARIOS", false},
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO", "101", false},
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO", "102", false},
            {"PROMOCOES: \"101;102\", USUARIOS: DEMO", "DEM", false},
            {"PROMOCOES: \"101;102\", USUARIOS: ", "", false},
            // Without the user part nobody holds the right.
            {"PROMOCOES: \"101;102\", DEMO", "DEMO", false},
            {"", "DEMO", false},
        },
        ListsPromotionUser);
}

TEST(UserRights, ProtectedPromotionListFollowsColonAndComma) {
    struct Case {
        const char* valor;
        QStringList list;
    };
    // The list runs from the third character after the first colon to the second before the first
    // comma, which steps over the blank and the quotes. In the second case the colon is at index 1
    // and the comma at 6, leaving index 4, the 7. Without a colon the search gives -1, so the
    // range starts at index 2 and the 1 of 10 is lost. Empty entries are dropped, and a range that
    // ends before it starts gives an empty list.
    const Case cases[] = {
        {"PROMOCOES: \"101;102\", USUARIOS: DEMO", {"101", "102"}},
        {"P: \"7\", X", {"7"}},
        {"P: \";;5;\", X", {"5"}},
        {"P: \"\", X", {}},
        {"\"10;20\", DEMO", {"0", "20"}},     // no ':': the range starts at the third character
        {"PROMOCOES: \"101;102\" DEMO", {}},  // no ','
        {"A, B: \"1\"", {}},                  // ',' before ':'
        {"P:", {}},
        {"", {}},
        {"P: \"1;2", {}},
        {"P:,", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProtectedPromotionList(QString::fromUtf8(c.valor)), c.list) << c.valor;
    }
}

namespace {

// Holds a working database and the path of a support database. SetUp creates only the first, so a
// test decides whether the second exists and which rows it has.
class RightsInDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        working = dir.filePath("valdor.fdb");
        support = dir.filePath("suporte.fdb");
        db::Database maker;
        maker.setDatabaseName(working);
        maker.create();
    }

    // Rows get IDs from 1 in the order given. A right left out of them has no row at all, which is
    // a case of its own.
    void CreateSupport(const std::vector<std::pair<QString, QString>>& rows) {
        db::Database maker;
        maker.setDatabaseName(support);
        maker.create();
        schema::CreateSchema(maker, schema::DatabaseKind::Support);
        int id = 1;
        for (const auto& [nome, valor] : rows) {
            maker.execute("INSERT INTO Propriedade (ID, Nome, Valor) VALUES (:ID, :Nome, :Valor)",
                          {{"ID", id++}, {"Nome", nome}, {"Valor", valor}});
        }
    }
    // The check uses this same connection to reach the support database, so it is put on the
    // working one first. Whatever ReadAll throws goes on to the test.
    UserRights Read(const QString& user, const QString& supportPath) {
        db.setDatabaseName(working);
        db.connect();
        RightsCheck check(db, supportPath, working, user);
        return check.ReadAll();
    }
    // Tests call this after a good read and after a failed one, as the caller goes on working with
    // the connection in both cases.
    void ExpectOnWorkingDatabase() {
        EXPECT_TRUE(db.connected());
        EXPECT_EQ(db.databaseName(), working);
    }

    QTemporaryDir dir;
    QString working, support;
    db::Database db;
};

}  // namespace

TEST_F(RightsInDatabases, WholeNamesGrantAndTheConnectionReturns) {
    CreateSupport({{"PERMISSAO_CALCULO", "MARIANA;JOAO"},
                   {"PERMISSAO_CALCULO_50000", "JOAO"},
                   {"PERMISSAO_CALCULO_PROMOCOES", "PROMOCOES: \"101;102\", USUARIOS: MARIANA"},
                   {"PERMISSAO_CALCULO_NEGATIVO", "MARIANA"}});
    const UserRights mariana = Read("MARIANA", support);
    ExpectOnWorkingDatabase();
    EXPECT_TRUE(mariana.maySave);
    // The 50000 row lists JOAO alone, and being named in the other three does not help.
    EXPECT_FALSE(mariana.mayCalculatePromotionalTables);
    EXPECT_TRUE(mariana.mayChangeProtectedPromotions);
    EXPECT_TRUE(mariana.maySaveNegativeProfit);
    EXPECT_EQ(mariana.protectedPromotions, (QStringList{"101", "102"}));

    // A part of a listed name, no name, and the words and a number from the promotion list itself:
    // none of them may grant anything.
    for (const QString& user :
         {QString("ANA"), QString(), QString("PROMOCOES"), QString("USUARIOS"), QString("101")}) {
        const UserRights r = Read(user, support);
        EXPECT_FALSE(r.maySave) << user.toStdString();
        EXPECT_FALSE(r.mayCalculatePromotionalTables);
        EXPECT_FALSE(r.mayChangeProtectedPromotions);
        EXPECT_FALSE(r.maySaveNegativeProfit);
        // The protected promotions are the same for every user; only the right to change them
        // differs.
        EXPECT_EQ(r.protectedPromotions, (QStringList{"101", "102"}));
    }
    ExpectOnWorkingDatabase();
}

TEST_F(RightsInDatabases, MissingRowsDenyListRightsAndFreeProtectedPromotions) {
    // Only one of the four rows exists. The missing ones must neither throw nor keep this one from
    // being read.
    CreateSupport({{"PERMISSAO_CALCULO_50000", "JOAO"}});
    const UserRights r = Read("JOAO", support);
    EXPECT_FALSE(r.maySave);
    EXPECT_TRUE(r.mayCalculatePromotionalTables);
    // Without a promotions row nothing is protected, so the right is granted, whereas a missing
    // row for saving denies it.
    EXPECT_TRUE(r.mayChangeProtectedPromotions);
    EXPECT_TRUE(r.protectedPromotions.isEmpty());
    ExpectOnWorkingDatabase();
}

TEST_F(RightsInDatabases, FailingSupportDatabaseSwitchesBack) {
    // Unreachable, not configured, and without the Propriedade table.
    db::Database bare;
    bare.setDatabaseName(dir.filePath("bare.fdb"));
    bare.create();
    bare.disconnect();
    for (const QString& path : {dir.filePath("missing.fdb"), QString(), dir.filePath("bare.fdb")}) {
        // The error reaches the caller, but only after the connection is back on the working
        // database.
        EXPECT_THROW(Read("JOAO", path), db::DatabaseError) << path.toStdString();
        ExpectOnWorkingDatabase();
        // Closed, so the next path starts from a fresh connection.
        db.disconnect();
    }
}

TEST_F(RightsInDatabases, QuotedNamesAreBoundAndTheStatementsStayTheSame) {
    CreateSupport({{"PERMISSAO_CALCULO", "O'BRIEN;ANA"},
                   {"PERMISSAO_CALCULO_PROMOCOES", "PROMOCOES: \"7\", USUARIOS: ANA"},
                   {"PERMISSAO_D'OESTE", "ANA"}});
    // The support database keeps the text of every statement prepared on an
    // attachment whose transaction commits, as the server was given it.
    db::Database watch;
    watch.setDatabaseName(support);
    watch.connect();
    watch.execute("CREATE TABLE Visto (Texto VARCHAR(8000))");
    // The trigger fires at the commit of any attachment to this database and copies that
    // attachment's own statements, so the check needs no change to be watched.
    watch.execute(
        "CREATE TRIGGER Vistos ON TRANSACTION COMMIT AS BEGIN INSERT INTO Visto SELECT "
        "CAST(MON$SQL_TEXT AS VARCHAR(8000)) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
        "CURRENT_CONNECTION; END");
    // The filter keeps out the statements of the watching connection, whose own query starts with
    // SELECT DISTINCT. Emptying the table makes each call return only what was recorded since the
    // last one.
    auto seen = [&] {
        std::set<std::string> texts;
        for (const auto& row :
             watch.query("SELECT DISTINCT Texto FROM Visto WHERE Texto STARTING WITH 'SELECT ID'"))
            texts.insert(row["Texto"].toString().toStdString());
        watch.execute("DELETE FROM Visto");
        return texts;
    };

    // The quote splits the listed name, as any character a name cannot hold:
    // O'BRIEN runs every check and holds nothing.
    const UserRights obrien = Read("O'BRIEN", support);
    ExpectOnWorkingDatabase();
    EXPECT_FALSE(obrien.maySave);
    EXPECT_FALSE(obrien.mayChangeProtectedPromotions);
    EXPECT_EQ(obrien.protectedPromotions, QStringList{"7"});
    const std::set<std::string> statements = seen();
    // Four rights are read with just two statement texts, as the property name is a parameter and
    // not part of the SQL.
    EXPECT_EQ(statements.size(), 2u);
    for (const std::string& text : statements) {
        EXPECT_EQ(text.find('\''), std::string::npos) << text;
        EXPECT_EQ(text.find("PERMISSAO"), std::string::npos) << text;
    }
    const UserRights ana = Read("ANA", support);
    EXPECT_TRUE(ana.maySave);
    EXPECT_TRUE(ana.mayChangeProtectedPromotions);
    // Another user gives the very same texts, so the user name is not in the SQL either.
    EXPECT_EQ(seen(), statements);

    // A property name with a quote. The connection keeps its attachments and
    // their statements; closed, the support database lists this check's alone.
    db.disconnect();
    db.connect();
    // The apostrophe in the property name would end a quoted SQL literal; bound as a parameter it
    // finds its row. ANA is listed there and MARIA is not.
    EXPECT_TRUE(RightsCheck(db, support, working, "ANA").HasRight("PERMISSAO_D'OESTE"));
    EXPECT_FALSE(RightsCheck(db, support, working, "MARIA").HasRight("PERMISSAO_D'OESTE"));
    EXPECT_EQ(seen().size(), 1u);
    ExpectOnWorkingDatabase();
}

TEST(UserRights, PromotionLockDisablesPriceAndPromotionFields) {
    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    const QStringList locked = {"VlCalculado1", "VlCalculado2", "VlCalculado3",   "VlCalculado4",
                                "VlBalcao5",    "VlBalcao6",    "ePromoNumerica", "ePromoComissao"};
    for (const QString& name : locked) form.add(name, ControlKind::NumberEdit);
    // Locked like the others but a button, so it is created here and joins the names again in the
    // loop below.
    form.add("btFlags", ControlKind::Button);
    form.add("eCusto", ControlKind::NumberEdit);

    UserRights rights;
    rights.protectedPromotions = {"101", "102"};
    struct Case {
        const char* promotion;
        bool mayChange;
        bool usable;
    };
    // One form goes through all the cases in order. The first locks the fields and the second must
    // free them again, so the lock has to enable as well as disable. 10 is only a part of 101 and
    // 102 and stays free, as does an empty promotion.
    for (const Case& c : {Case{"101", false, false}, Case{"101", true, true},
                          Case{"10", false, true}, Case{"", false, true}}) {
        form["ePromoNumerica"].setText(QString::fromLatin1(c.promotion));
        rights.mayChangeProtectedPromotions = c.mayChange;
        ApplyPromotionLock(form, rights);
        for (const QString& name : locked + QStringList{"btFlags"}) {
            EXPECT_EQ(form[name].enabled(), c.usable) << c.promotion << " " << name.toStdString();
        }
        // The cost field is outside the lock and has to stay usable in every case.
        EXPECT_TRUE(form["eCusto"].enabled());
    }
}
