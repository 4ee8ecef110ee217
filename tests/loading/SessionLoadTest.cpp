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

QString RunSession(const QString& configDir, const QString& database, const QString& script,
                   const QString& locale = QString()) {
    QProcess p;
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        p.setProcessEnvironment(env);
    }
    p.start(PRECIFIX_SESSION, {"--config-dir", configDir, "Cálculo", database, "DEMO"});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The value printed for a control ("NAME=VALUE" lines).
QString Printed(const QString& out, const QString& name) {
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
    const QString code = valdor
                             .query(
                                 "select first 1 p.Codigo from Produtos p join Calculo c on "
                                 "(c.Codigo = p.Codigo) where p.Codigo < 5000000 order by 1")
                             .value("Codigo")
                             .toString();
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

QStringList SmallDemo(const QTemporaryDir& dir) {
    precifix::demodata::DemoOptions options;
    options.folder = dir.path();
    options.products = 8;
    return precifix::demodata::CreateDemoDatabases(options);
}

TEST(SessionLoad, TheStoresLocalePrintsWhatTheCLocalePrints) {
    QTemporaryDir dir;
    const QStringList paths = SmallDemo(dir);
    const QString script = "type eCodigo " + DemoCode(paths) +
                           "\nkey Enter\n"
                           "focus VlCalculado2\ntype VlCalculado2 150,02\nkey Tab\ndump\n";

    const QString inC = RunSession(dir.path(), paths.first(), script, "C");
    const QString inPtBr = RunSession(dir.path(), paths.first(), script, "pt_BR.UTF-8");
    EXPECT_EQ(inPtBr, inC);
    EXPECT_FALSE(inC.contains("valor numérico")) << inC.toStdString();
    EXPECT_EQ(Printed(inC, "VlCalculado2"), "150,02");
    const QRegularExpression money(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)");
    for (const char* field : {"VlCalculado1", "VlCalculado3", "eCusto", "eLucro", "eNF"})
        EXPECT_TRUE(money.match(Printed(inPtBr, field)).hasMatch())
            << field << "=" << Printed(inPtBr, field).toStdString();
}

TEST(SessionLoad, AFailedStorePickThenThePreviousStoreLoadsFromIt) {
    QTemporaryDir dir;
    const QStringList paths = SmallDemo(dir);
    // CORVELO's database cannot be opened.
    QFile ini(QDir(dir.path()).filePath("dbconfig.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QString config = QString::fromUtf8(ini.readAll());
    ini.close();
    config.replace(QRegularExpression(R"(CORVELO=[^\r\n]*)"),
                   "CORVELO=" + QDir(dir.path()).filePath("gone.fdb"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(config.toUtf8());
    ini.close();

    const QString out = RunSession(dir.path(), paths.first(),
                                   "select eLojas RUVEX\nselect eLojas CORVELO\n"
                                   "select eLojas RUVEX\ntype eCodigo " +
                                       DemoCode(paths) + "\nkey Enter\nprint eLojas lblProduto\n");
    EXPECT_EQ(out.count("box "), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("gone.fdb")) << out.toStdString();
    EXPECT_FALSE(out.contains("não está conectado")) << out.toStdString();
    EXPECT_EQ(Printed(out, "eLojas"), "RUVEX");
    EXPECT_NE(Printed(out, "lblProduto"), "");
}

}  // namespace
