#include "Database.h"
#include "DemoData.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The demo as the clerk uses it, through the session program: a store, a
// code and Enter fill the sheet and the footer; "Rodapé Geral" fills the
// five store blocks.
namespace {

QString RunSession(const QString& configDir, const QString& database, const QString& script) {
    QProcess p;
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

}  // namespace
