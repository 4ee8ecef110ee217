#include "ExceptionReport.h"
#include "ModuleFlags.h"
#include "SheetWritesFixture.h"

// The promotional-table boxes and quantity fields, driven as the clerk
// drives them through the session driver.
namespace {

using namespace precifix;
using namespace precifix::test;

class PromotionalTableBoxesTest : public SheetWritesFixture {
protected:
    // A row of Tabela as the save or the loader's footer would find it.
    void addRow(const QString& file, qint64 code, const QString& promocao) {
        exec(file,
             "insert into Tabela (Codigo, Promocao, Loja, CodRef, Valor1, Titulo) values (:c, :p, "
             "'BRAVELO', 1000001, 1, 'ANTES')",
             {{"c", code}, {"p", promocao}});
    }

    QString enabled(const QStringList& names) {
        QStringList states;
        for (const QString& n : names)
            states << n + "=" + ((*this)[n.toUtf8()].enabled() ? "1" : "0");
        return states.join(' ');
    }
};

TEST_F(PromotionalTableBoxesTest, The50000BoxAddsItsRowAndThe80000RowAndTakesBothOut) {
    load(1000001);
    EXPECT_EQ(play("click cb50000\nprint cb50000 cb80000\n"), "cb50000=checked\ncb80000=checked\n");
    EXPECT_EQ(tableRows(), QStringList({"5000001:50000", "8000001:80000"}));
    const db::Result r = query("select * from Tabela where Codigo = 5000001");
    EXPECT_EQ(r.value("Loja").toString(), "BRAVELO");
    EXPECT_EQ(r.value("CodRef").toInt64(), 1000001);
    EXPECT_DOUBLE_EQ(r.value("Valor1").toDouble(), 50.1);
    EXPECT_DOUBLE_EQ(r.value("Valor4").toDouble(), 50.4);
    EXPECT_EQ(r.value("Quant1").toInt(), 11);
    EXPECT_EQ(r.value("Quant4").toInt(), 41);
    EXPECT_EQ(enabled({"Label84", "eVlr50", "eQde501", "eQde503", "eVlr80", "eQde80"}),
              "Label84=1 eVlr50=1 eQde501=1 eQde503=1 eVlr80=1 eQde80=1");
    EXPECT_FALSE((*this)["Panel1"].visible());

    EXPECT_EQ(play("click cb50000\nprint cb50000 cb80000\n"),
              "cb50000=unchecked\ncb80000=unchecked\n");
    EXPECT_EQ(tableRows(), QStringList());
    EXPECT_EQ(enabled({"Label84", "eVlr50", "eQde501", "eQde503", "eVlr80", "eQde80"}),
              "Label84=0 eVlr50=0 eQde501=0 eQde503=0 eVlr80=0 eQde80=0");
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(PromotionalTableBoxesTest, TheLoadersTicksWriteNothingAndThe60000BoxTakesThe80000RowAlong) {
    for (const auto& [code, table] :
         {std::pair{6000001, "60000"}, {7000001, "70000"}, {8000001, "80000"}})
        addRow("valdor.fdb", code, table);
    // Ticking the boxes inserts nothing a second time (that would be refused),
    // and the rows keep what they held.
    load(1000001);
    EXPECT_EQ(play("print cb60000 cb70000 cb80000 cb50000\nfocus eCodigo\n"
                   "type eCodigo 1000001\nkey Enter\n"),
              "cb60000=checked\ncb70000=checked\ncb80000=checked\ncb50000=unchecked\n");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(query("select count(*) as n from Tabela where Titulo = 'ANTES'").value("n").toInt(),
              3);

    EXPECT_EQ(play("click cb60000\nprint cb60000 cb80000 cb70000\n"),
              "cb60000=unchecked\ncb80000=unchecked\ncb70000=checked\n");
    EXPECT_EQ(tableRows(), QStringList({"7000001:70000"}));
    EXPECT_EQ(enabled({"eVlr60", "eVlr602", "eQde60", "eVlr80", "eQde80", "eQde701"}),
              "eVlr60=0 eVlr602=0 eQde60=0 eVlr80=0 eQde80=0 eQde701=1");
}

TEST_F(PromotionalTableBoxesTest, ALinkShowingNoCodeOfSevenDigitsRemovesWhatItShows) {
    addRow("valdor.fdb", 0, "50000");
    addRow("valdor.fdb", 8000001, "80000");
    load(1000001);
    (*this)["Label84"].setText("0");
    run("click cb50000\n");
    EXPECT_EQ(tableRows(), QStringList());  // code 0, and the 80000 row with the box unticked
    EXPECT_FALSE((*this)["cb80000"].checked());
    EXPECT_EQ(enabled({"eVlr50", "eQde501", "eQde502", "eQde503"}),
              "eVlr50=0 eQde501=0 eQde502=0 eQde503=0");
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(PromotionalTableBoxesTest, ARefusedInsertOrAnUnreadableCodeIsReportedAndChangesNothing) {
    // A row the boxes do not show (marked by a batch run) refuses a second one.
    addRow("valdor.fdb", 5000001, "INDICAR");
    load(1000001);
    run("click cb50000\n");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, "info");
    EXPECT_TRUE(ui.boxes()[0].text.contains("PRIMARY", Qt::CaseInsensitive))
        << ui.boxes()[0].text.toStdString();
    EXPECT_EQ(tableRows(), QStringList({"5000001:INDICAR"}));
    EXPECT_FALSE((*this)["cb80000"].checked());
    EXPECT_EQ(enabled({"eVlr50", "eQde501"}), "eVlr50=0 eQde501=0");
    EXPECT_FALSE((*this)["Panel1"].visible());
    QFile log(path("OrvekError.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("DatabaseError"));

    // A caption that is no code ends the handler with the error: no row
    // under a code nobody chose, no quantities written.
    ui.clearBoxes();
    (*this)["Label106"].setText("70O0001");
    run("click cb70000\n");
    (*this)["Label84"].setText("5OOOOO1");
    (*this)["eQde503"].setEnabled(true);
    run("focus eQde503\ntype eQde503 9\nfocus eQuantMaxima\n");
    const QString report = QString("\r\r") + QString::fromUtf8(kReportHint);
    EXPECT_EQ(boxTexts(),
              QStringList({"info: '70O0001' não é um código de produto válido" + report,
                           "info: '5OOOOO1' não é um código de produto válido" + report}));
    EXPECT_EQ(tableRows(), QStringList({"5000001:INDICAR"}));
    EXPECT_EQ(query("select Quant3 from Produtos where Codigo = 5000001").value("Quant3").toInt(),
              31);

    // A table without a member of the family (its link empty) keeps the
    // fields the load enabled: leaving them writes nothing and lets the
    // focus go.
    ui.clearBoxes();
    (*this)["Label84"].setText(QString());
    EXPECT_EQ(play("focus eQuantMaxima\nprint focus\n"), "focus=eQuantMaxima\n");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(query("select Quant3 from Produtos where Codigo = 5000001").value("Quant3").toInt(),
              31);
}

TEST_F(PromotionalTableBoxesTest, EnterRunsThroughTheQuantitiesAndLeavingATablesLastOneWritesIt) {
    // The head store writes through its stored procedure, another store with
    // an update; each database's procedure notes that it ran.
    for (const QString file : {"valdor.fdb", "ruvex.fdb"}) {
        exec(file, "create table quant_log (codigo integer)");
        exec(file, "grant all on quant_log to public");
        exec(file,
             "alter procedure produtos_atualiza_quant (codigo integer, quant1 integer, quant2 "
             "integer, quant3 integer, quant4 integer) as begin update Produtos set Quant1 = "
             ":quant1, Quant2 = :quant2, Quant3 = :quant3, Quant4 = :quant4 where Codigo = "
             ":codigo; insert into quant_log values (:codigo); end");
        if (file == "ruvex.fdb")
            for (qint64 code : {1000001, 5000001, 6000001, 7000001, 8000001})
                addProduct(code, file);
        for (const auto& [code, table] : {std::pair{5000001, "50000"}, {7000001, "70000"}})
            addRow(file, code, table);
    }
    struct Case {
        const char* store;
        const char* file;
        QStringList procedureRan;
    } cases[] = {{"VALDOR", "valdor.fdb", {"5000001", "7000001"}}, {"RUVEX", "ruvex.fdb", {}}};
    for (const Case& c : cases) {
        run(QString("select eLojas %1\n").arg(c.store));
        load(1000001);
        // 60000 and 80000 are not in the store's tables: their fields are
        // disabled and Enter passes them by.
        EXPECT_EQ(play("focus eQde501\ntype eQde501 7\nkey Enter\nprint focus\n"
                       "type eQde502 8\nkey Enter\nprint focus\n"
                       "type eQde503 9\nkey Enter\nprint focus\n"
                       "type eQde701 5\nkey Enter\ntype eQde702 3\nkey Enter\n"
                       "type eQde703 2\nkey Enter\nprint focus\ntype eQde704 1\nkey Enter\n"
                       "print focus eQde501 eQde503 eQde701 eQde702 eQde703 eQde704 Label8\n"),
                  "focus=eQde502\nfocus=eQde503\nfocus=eQde701\nfocus=eQde704\n"
                  // eData reloads the product: the fields show what was written.
                  "focus=eData\neQde501=7\neQde503=9\neQde701=5\neQde702=3\neQde703=2\n"
                  "eQde704=1\nLabel8=\n")
            << c.store;
        EXPECT_EQ(boxTexts(), QStringList()) << c.store;
        QStringList quantities;
        for (const db::Row& row :
             query("select Quant1 || ' ' || Quant2 || ' ' || Quant3 || ' ' || Quant4 as q from "
                   "Produtos where Codigo in (5000001, 7000001) order by Codigo",
                   {}, c.file))
            quantities << row["q"].toString();
        EXPECT_EQ(quantities, QStringList({"7 8 9 9", "5 3 2 1"})) << c.store;
        QStringList ran;
        for (const db::Row& row : query("select codigo from quant_log order by 1", {}, c.file))
            ran << row["codigo"].toString();
        EXPECT_EQ(ran, c.procedureRan) << c.store;
    }
}

TEST_F(PromotionalTableBoxesTest, WithTheSwitchClearOnlyAMousePressLetsABoxWrite) {
    load(1000001);
    window->flags().tableWrite = false;  // as after choosing "SIM"
    run("focus cb70000\nkey \" \"\nprint cb70000\n");
    EXPECT_EQ(tableRows(), QStringList());
    run("click cb70000\nclick cb70000\n");
    EXPECT_EQ(tableRows(), QStringList({"7000001:70000"}));
    EXPECT_TRUE(window->flags().tableWrite);
}

}  // namespace
