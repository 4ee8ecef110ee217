/*
 * Runs the session program as a child process on freshly created demo databases and judges it by
 * its output alone. A test writes a script of clerk actions, RunSession feeds it to standard input
 * and returns what was printed, and Printed picks single control values out of that text. Dialogs
 * show up as lines starting with "box". Each test owns its temporary folder, so nothing is shared
 * between tests, only between sessions of the same test.
 */
#include "Database.h"
#include "DemoData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The demo as the clerk uses it, through the session program: a store, a
// code and Enter fill the sheet and the footer; "Rodapé Geral" fills the
// five store blocks.
namespace {

// The whole script is sent at once and the output is read only after the program ends, so a script
// cannot react to what was printed. An empty locale leaves the child with the environment of the
// test itself.
QString RunSession(const QString& configDir, const QString& database, const QString& script,
                   const QString& locale = QString()) {
    QProcess p;
    if (!locale.isEmpty()) {
        // setProcessEnvironment replaces the whole environment, so the copy starts from the
        // system's and changes just LC_ALL.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        p.setProcessEnvironment(env);
    }
    p.start(PRECIFIX_SESSION, {"--config-dir", configDir, "Cálculo", database, "DEMO"});
    p.write(script.toUtf8());
    // Closing the channel gives the program end of input after the last command.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The value printed for a control ("NAME=VALUE" lines).
QString Printed(const QString& out, const QString& name) {
    // The first match wins, which matters when a script prints a control twice. The "=" is part of
    // the prefix, so Label43 does not match Label43_1, and "<missing>" tells a control that was
    // not printed from one that is empty.
    for (const QString& line : out.split('\n'))
        if (line.startsWith(name + "=")) return line.mid(name.size() + 1);
    return "<missing>";
}

TEST(SessionLoad, CodeAndEnterFillTheSheetAndGeneralFooterTheBlocks) {
    QTemporaryDir dir;
    precifix::demodata::DemoOptions options;
    options.folder = dir.path();
    options.products = 20;
    const QStringList paths = precifix::demodata::CreateDemoDatabases(options);
    // A normal product the head store has calculated.
    precifix::db::Database valdor;
    valdor.setDatabaseName(paths.first());
    valdor.setCredentials("SYSDBA", "unused-in-embedded");
    valdor.connect();
    // Codes below 5000000 leave out the promotional ones, and the join leaves out products without
    // a calculation record, for which the profit label would not begin with "Lucro Valdor: ".
    const QString code = valdor
                             .query(
                                 "select first 1 p.Codigo from Produtos p join Calculo c on "
                                 "(c.Codigo = p.Codigo) where p.Codigo < 5000000 order by 1")
                             .value("Codigo")
                             .toString();
    // The session program opens the same database file next, so this connection is closed first.
    valdor.disconnect();
    ASSERT_FALSE(code.isEmpty());

    const QString out = RunSession(
        dir.path(), paths.first(),
        "select eLojas CORVELO\n"
        "type eCodigo " +
            code +
            "\n"
            "key Enter\n"
            "print focus lblCodigo lblProduto vlValdor2 LabelLucroValdor Label57 Label15 "
            "LblUltimaChegada Label43 Label47 cCorvelo\n"
            "click Button7\n"
            "print panCompras cKXM1 Label43_1 Label43_3 Label15_3 focus\n");
    EXPECT_FALSE(out.contains("box error")) << out.toStdString();
    // The script prints the focus twice. This is the first value, taken right after Enter and
    // before the click on Button7.
    EXPECT_EQ(Printed(out, "focus"), "eData") << out.toStdString();
    EXPECT_EQ(Printed(out, "lblCodigo"), code + " ");
    EXPECT_FALSE(Printed(out, "lblProduto").isEmpty());
    EXPECT_NE(Printed(out, "vlValdor2"), "0,00");
    EXPECT_TRUE(Printed(out, "LabelLucroValdor").startsWith("Lucro Valdor: "));
    EXPECT_TRUE(Printed(out, "Label57").startsWith("Último Cálculo: "));
    EXPECT_NE(Printed(out, "Label15"), "");
    EXPECT_NE(Printed(out, "LblUltimaChegada"), "");
    EXPECT_EQ(Printed(out, "cCorvelo"), "checked");
    EXPECT_EQ(Printed(out, "cKXM1"), "checked");
    EXPECT_NE(Printed(out, "Label43_1"), "<missing>");
    EXPECT_NE(Printed(out, "Label15_3"), "");
}

// The lowest product code of the demo databases.
QString DemoCode(const QStringList& paths) {
    precifix::db::Database valdor;
    valdor.setDatabaseName(paths.first());
    valdor.connect();
    return valdor.query("select min(Codigo) as Codigo from Produtos").value("Codigo").toString();
}

// Creates a small catalogue in the given folder, which must outlive the sessions that use it. The
// first returned path is the head store's database.
QStringList SmallDemo(const QTemporaryDir& dir) {
    precifix::demodata::DemoOptions options;
    options.folder = dir.path();
    options.products = 8;
    return precifix::demodata::CreateDemoDatabases(options);
}

// Points the store's line of dbconfig.ini at gone.fdb, which does not exist.
void PointStoreAtAMissingDatabase(const QTemporaryDir& dir, const QString& store) {
    QFile ini(QDir(dir.path()).filePath("dbconfig.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QString config = QString::fromUtf8(ini.readAll());
    ini.close();
    // The pattern stops before the line break, so the other stores' lines and the line endings
    // stay as they were.
    config.replace(QRegularExpression(store + R"(=[^\r\n]*)"),
                   store + "=" + QDir(dir.path()).filePath("gone.fdb"));
    // The new line may be shorter than the old one, and truncating keeps no tail of the old
    // contents.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(config.toUtf8());
}

TEST(SessionLoad, TheStoresLocalePrintsWhatTheCLocalePrints) {
    QTemporaryDir dir;
    const QStringList paths = SmallDemo(dir);
    // The price is typed with a decimal comma, and Tab leaves the field so that the entry is taken
    // up before the dump.
    const QString script = "type eCodigo " + DemoCode(paths) +
                           "\nkey Enter\n"
                           "focus VlCalculado2\ntype VlCalculado2 150,02\nkey Tab\ndump\n";

    const QString inC = RunSession(dir.path(), paths.first(), script, "C");
    const QString inPtBr = RunSession(dir.path(), paths.first(), script, "pt_BR.UTF-8");
    EXPECT_EQ(inPtBr, inC);
    EXPECT_FALSE(inC.contains("valor numérico")) << inC.toStdString();
    EXPECT_EQ(Printed(inC, "VlCalculado2"), "150,02");
    // Accepts a point between thousands and a decimal comma: 1.234,56 matches, while 1234,56 and
    // 1,234.56 do not. Equal dumps alone would not show that the format is the right one.
    const QRegularExpression money(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)");
    for (const char* field : {"VlCalculado1", "VlCalculado3", "eCusto", "eLucro", "eNF"})
        EXPECT_TRUE(money.match(Printed(inPtBr, field)).hasMatch())
            << field << "=" << Printed(inPtBr, field).toStdString();
}

TEST(SessionLoad, AFailedStorePickThenThePreviousStoreLoadsFromIt) {
    QTemporaryDir dir;
    const QStringList paths = SmallDemo(dir);
    // CORVELO's database cannot be opened.
    PointStoreAtAMissingDatabase(dir, "CORVELO");

    // RUVEX is picked again after the failed CORVELO pick. It is the last store that worked, so
    // treating it as still current would skip the reconnection and leave the load without a
    // database.
    const QString out = RunSession(dir.path(), paths.first(),
                                   "select eLojas RUVEX\nselect eLojas CORVELO\n"
                                   "select eLojas RUVEX\ntype eCodigo " +
                                       DemoCode(paths) + "\nkey Enter\nprint eLojas lblProduto\n");
    // One box in total: the failed pick reports itself, and neither the return to RUVEX nor the
    // load adds another.
    EXPECT_EQ(out.count("box "), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("gone.fdb")) << out.toStdString();
    EXPECT_FALSE(out.contains("não está conectado")) << out.toStdString();
    EXPECT_EQ(Printed(out, "eLojas"), "RUVEX");
    EXPECT_NE(Printed(out, "lblProduto"), "");
}

TEST(SessionLoad, ClearingTheSheetLeavesNothingOfTheProductAndNotesUnsavedTyping) {
    QTemporaryDir dir;
    const QStringList paths = SmallDemo(dir);
    const QString code = DemoCode(paths);
    const QString typed = "focus VlCalculado2\ntype VlCalculado2 150,02\nkey Tab\n";
    // `noted` says whether the discard notice must appear. It takes a typed value that was not
    // saved: walking through fields with Enter changes nothing, and Gravar and F5 leave nothing to
    // lose.
    const struct {
        const char* how;
        QString actions;
        bool noted;
    } cases[] = {
        {"Esc", "key Esc\n", false},
        {"Enter through fields", "focus eNF\nkey Enter\nkey Enter\nkey Esc\n", false},
        {"typed, then Esc", typed + "key Esc\n", true},
        {"typed, then another store", typed + "select eLojas RUVEX\n", true},
        {"typed, then a click on the code", typed + "click eCodigo\nfocus eCodigo\n", true},
        // A save returns to the code too, and nothing was lost.
        {"typed, then Gravar", typed + "click btGravar\n", false},
        {"typed, then F5", typed + "key F5\n", false},
    };
    // Each case is a session of its own on the same databases. The two saving cases stand last, so
    // the earlier ones load the product as the demo created it.
    for (const auto& c : cases) {
        const QString out = RunSession(
            dir.path(), paths.first(),
            "type eCodigo " + code + "\nkey Enter\n" + c.actions +
                "print focus lblAviso lblCodigo lblProduto lblItens vlrFora1 ePromoComissao "
                "eQuantMaxima\n");
        // Whatever the way out, the focus ends in the code box.
        EXPECT_EQ(Printed(out, "focus"), "eCodigo") << c.how << out.toStdString();
        const QString note = Printed(out, "lblAviso");
        if (c.noted)
            EXPECT_TRUE(note.startsWith("Cálculo não gravado do produto " + code + " descartado"))
                << c.how << ": " << note.toStdString();
        else
            EXPECT_EQ(note, "") << c.how;
        for (const char* name : {"lblCodigo", "lblProduto", "lblItens"})
            EXPECT_EQ(Printed(out, name), "") << c.how << " " << name;
        EXPECT_EQ(Printed(out, "vlrFora1"), "0,00") << c.how;
        EXPECT_EQ(Printed(out, "ePromoComissao"), "0") << c.how;
        EXPECT_EQ(Printed(out, "eQuantMaxima"), "0") << c.how;
    }
}

TEST(SessionLoad, AnUnknownCodeLeavesNeitherTheProductNorTheBanner) {
    QTemporaryDir dir;
    const QStringList paths = SmallDemo(dir);
    // A good code is loaded first, so that there is a product on the sheet for the unknown one to
    // clear.
    const QString out = RunSession(dir.path(), paths.first(),
                                   "type eCodigo " + DemoCode(paths) +
                                       "\nkey Enter\nfocus eCodigo\ntype eCodigo 999\nkey Enter\n"
                                       "print focus lblProduto vlrFora1\nstate Panel1\n");
    EXPECT_TRUE(out.contains("box error \"Erro\" \"Código não encontrado\"")) << out.toStdString();
    EXPECT_EQ(Printed(out, "focus"), "eCodigo");
    EXPECT_EQ(Printed(out, "lblProduto"), "");
    EXPECT_EQ(Printed(out, "vlrFora1"), "0,00");
    EXPECT_TRUE(out.contains("Panel1 enabled=1 readonly=0 visible=0")) << out.toStdString();
}

TEST(SessionLoad, ALoadThatFailsLeavesNoBannerOverTheFields) {
    QTemporaryDir dir;
    const QStringList paths = SmallDemo(dir);
    // The head store's prices cannot be read: the load ends in the report.
    PointStoreAtAMissingDatabase(dir, "VALDOR");
    const QString out =
        RunSession(dir.path(), paths.first(),
                   "type eCodigo " + DemoCode(paths) + "\nkey Enter\nstate Panel1\n");
    EXPECT_TRUE(out.contains("gone.fdb")) << out.toStdString();
    // Panel1 is the banner shown over the fields during a load. It must be hidden on the failing
    // path too, with the fields beneath usable again.
    EXPECT_TRUE(out.contains("Panel1 enabled=1 readonly=0 visible=0")) << out.toStdString();
}

}  // namespace
