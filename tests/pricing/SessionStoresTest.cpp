/*
 * Runs the precifix-session program as a separate process on temporary demo databases and compares
 * what it prints with the engine working directly on a test sheet. A script selects a store, types
 * the entries, leaves the 30-day price with Tab and prints the fields; the same entries then go
 * onto the local sheet, and both lists must match line by line. A second test checks that the
 * question of table 70000 reaches the window and that its answer is used.
 */
#include "CalculationSheet.h"
#include "DemoData.h"
#include "EngineFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace precifix;

// The clerk at the window through precifix-session, on the demo databases:
// in each store, typing a 30-day price and leaving the field fills the sheet
// with what the engine computes for the same entries.
namespace {

struct Entry {
    const char* field;
    const char* text;
};

// Used for both the script and the local sheet, so the two sides get the same texts in the same
// order.
const Entry kEntries[] = {
    {"eNF", "80,00"},         {"ePedido", "90,00"},       {"eIPI_Entrada", "5"},
    {"ePIS_Entrada", "1,65"}, {"eCofins_Entrada", "7,6"}, {"eFrete", "3"},
    {"eICMS_Entrada", "12"},  {"ePIS_Saida", "1,65"},     {"eCofins_Saida", "7,6"},
};

// Gives the order of the printed fields and of the expected list, which are compared as whole
// lists.
const char* const kFilled[] = {
    "vIPI_Entrada", "vPIS_Entrada", "vCofins_Entrada", "vFrete",       "eValorFabrica",
    "eCAT",         "eICMS_Saida",  "vICMS_Saida",     "vPIS_Saida",   "vCofins_Saida",
    "vIRPJ",        "vCSLL",        "vPrevidencia",    "eDespesas",    "vDespesas",
    "eCusto",       "eFilial",      "eLucro",          "VlCalculado1", "VlCalculado3",
    "VlCalculado4", "VlBalcao5",    "VlBalcao6",       "eDifBalcao1",  "eDifBalcao2"};

// precifix-session on the demo databases, next to a sheet of the engine's own.
class DemoSession : public EngineTest {
protected:
    // Runs once for each suite built on this fixture, not for each test, so the tests of a suite
    // share one set of databases. The directory and its files go when TearDownTestSuite deletes
    // the object.
    static void SetUpTestSuite() {
        demo_ = new QTemporaryDir;
        demodata::CreateDemoDatabases({demo_->path(), 3});
    }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }

    QString session(const QString& script) {
        QProcess p;
        p.start(PRECIFIX_SESSION, {"--config-dir", demo_->path(), QString::fromUtf8("Cálculo"),
                                   QDir(demo_->path()).filePath("valdor.fdb"), "DEMO"});
        p.write(script.toUtf8());
        // Ends the program's input, so that it sees the end of the script instead of waiting for
        // more commands.
        p.closeWriteChannel();
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static QTemporaryDir* demo_;
};

QTemporaryDir* DemoSession::demo_ = nullptr;

class SessionStores : public DemoSession, public ::testing::WithParamInterface<QString> {};

}  // namespace

TEST_P(SessionStores, LeavingTheThirtyDayPriceFillsTheSheet) {
    const QString store = GetParam();
    QString script = "select eLojas " + store + "\ntype eCodigo 2000000\n";
    for (const Entry& e : kEntries) script += QString("type %1 %2\n").arg(e.field, e.text);
    // The Tab key leaves the price field and so starts the calculation; printing earlier would
    // show the sheet before it was filled. All names follow one print command on a single line.
    script += "focus VlCalculado2\ntype VlCalculado2 150,02\nkey Tab\nprint focus";
    for (const char* name : kFilled) script += QString(" ") + name;
    QStringList printed = session(script + "\n").split('\n', Qt::SkipEmptyParts);
    // The boxes of opening the window (the demo user's rights) are not the engine's.
    printed.removeIf([](const QString& line) { return line.startsWith("box "); });

    // The same entries straight on a sheet of the engine's own.
    setStore(store);
    // The product code is typed only in the script; this sheet keeps the one the fixture starts
    // with.
    for (const Entry& e : kEntries) put(e.field, e.text);
    typeAndLeave("VlCalculado2", "150,02");
    QStringList expected{"focus=VlCalculado3"};
    for (const char* name : kFilled) expected << QString("%1=%2").arg(name, text(name));
    EXPECT_EQ(printed, expected);
    // Two sheets left at zero would also match, so these fields must hold a real result.
    for (const char* name : {"eCusto", "eFilial", "eLucro", "VlBalcao6", "eDifBalcao2"})
        EXPECT_NE(text(name), "0,00") << name;
}

INSTANTIATE_TEST_SUITE_P(Stores, SessionStores, ::testing::ValuesIn(StoreCodes()),
                         [](const auto& row) {
                             QString name = row.param;
                             // Test names may hold only letters, digits and underscores, so
                             // KX-SOLIMBA becomes KXSOLIMBA and TIBAÇUNA becomes TIBACUNA.
                             name.remove('-').replace(QString::fromUtf8("Ç"), "C");
                             return name.toStdString();
                         });

// The answer stands before the Tab key in the script because the question opens while that key is
// handled.
TEST_F(DemoSession, TheTable70000RuleAsksThroughTheWindow) {
    const QString script =
        "type eCodigo 7000500\n"
        "focus VlCalculado2\n"
        "type VlCalculado2 90,00\n"
        "answer yes\n"
        "key Tab\n"
        "print focus VlCalculado1 VlCalculado2\n";
    QStringList printed = session(script).split('\n', Qt::SkipEmptyParts);
    // Drops the boxes of opening the window but keeps questions, since the question is part of
    // what is checked.
    printed.removeIf([](const QString& line) {
        return line.startsWith("box ") && !line.startsWith("box question");
    });
    // The question comes before the printed fields, and yes keeps 90,00 with a cash price 1 %
    // lower. Focus goes back to VlCalculado1 instead of on to VlCalculado3.
    EXPECT_EQ(printed,
              QStringList({QString::fromUtf8("box question \"Confirmação\" \"Valor fora "
                                             "da regra, deseja continuar?\""),
                           "focus=VlCalculado1", "VlCalculado1=89,10", "VlCalculado2=90,00"}));
}
