/*
 * Drives the session program as a separate process on freshly made demo databases. One script on
 * its standard input saves a price and loads the product again; the test then checks the printed
 * fields and reads the same database itself.
 */
#include "Database.h"
#include "DemoData.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The demo as the clerk saves in it, through the session program: a product
// loaded, a 30-day price typed and left, F5; loading it again shows the new
// price and who saved it when.
TEST(SaveSession, F5WritesTheFamilyAndAReloadShowsThePriceAndTheLastCalculation) {
    QTemporaryDir dir;
    precifix::demodata::DemoOptions options;
    options.folder = dir.path();
    options.products = 8;
    const QStringList paths = precifix::demodata::CreateDemoDatabases(options);
    precifix::db::Database valdor;
    valdor.setDatabaseName(paths.first());
    valdor.connect();
    // The lowest code also serves as Codigo_Referencia in the family query at the end, so it must
    // belong to a normal product.
    const QString code =
        valdor.query("select min(Codigo) as C from Produtos").value("C").toString();
    // The program opens this same file, so the test lets go of it until the process has ended.
    valdor.disconnect();

    // The label shows whole seconds, so the time read back can lie before the real one: a save at
    // 10:00:00.700 reads as 10:00:00, earlier than a start at 10:00:00.500. The extra second
    // covers that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PRECIFIX_PASSWORD", "x");
    p.setProcessEnvironment(env);
    p.start(PRECIFIX_SESSION, {"--config-dir", dir.path(), "Precifix", paths.first(), "DEMO"});
    p.write(("type eCodigo " + code +
             "\nkey Enter\nfocus VlCalculado2\ntype VlCalculado2 150,02\nkey Tab\nkey F5\n"
             "print focus Panel1\n"
             "type eCodigo " +
             code + "\nkey Enter\nprint VlCalculado2 vlAtual2 Label57\n")
                .toUtf8());
    // End of input is what tells the program that the script is over; without it the wait below
    // could run into its limit.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(120000));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(out.contains("box error")) << out.toStdString();
    EXPECT_TRUE(out.contains("focus=eCodigo\nPanel1=Final de Gravação\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("VlCalculado2=150,02\nvlAtual2=150,02\n")) << out.toStdString();

    const QRegularExpression line("Label57=Último Cálculo: DEMO em (\\S+ \\S+)\n");
    const auto match = line.match(out);
    ASSERT_TRUE(match.hasMatch()) << out.toStdString();
    const QDateTime saved = QDateTime::fromString(match.captured(1), "dd/MM/yyyy HH:mm:ss");
    EXPECT_TRUE(saved >= before && saved <= after) << match.captured(1).toStdString();

    valdor.connect();
    EXPECT_DOUBLE_EQ(valdor.query("select Valdor2 from Produtos where Codigo = :C", {{"C", code}})
                         .value("Valdor2")
                         .toDouble(),
                     150.02);
    // Every member of the family got its record from this save.
    const auto family = valdor.query(
        "select p.Codigo, c.Usuario, c.Data from Produtos p left join Calculo c on (c.Codigo = "
        "p.Codigo) where p.Codigo_Referencia = :C",
        {{"C", code}});
    // The left join keeps members without a Calculo record, whose null user fails here; an inner
    // join would drop them unnoticed.
    for (const auto& r : family) {
        EXPECT_EQ(r["Usuario"].toString(), "DEMO") << r["Codigo"].toString().toStdString();
        EXPECT_EQ(r["Data"].toDate(), QDate::currentDate());
    }
}
