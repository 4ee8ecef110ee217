#include "ProductCycle.h"
#include "SaveFixture.h"

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

// The product cycle called directly, on the window's sheet over embedded
// store databases, against the clerk's keys and focus moves in the window.
class ProductCycleTest : public test::SaveFixture {
protected:
    ProductCycle& cycle() { return window->cycle(); }

    // Counts the focus moves of the window from now on.
    void countFocusMoves() {
        QObject::connect(&window->form(), &Form::focusChanged, [this] { ++focusMoves; });
    }
    int focusMoves = 0;

    // What a save wrote for a family, by table (the first digit of each
    // member's code): the prices, the quantities and the calculation record,
    // without the codes, dates and times that tell two families apart.
    QStringList familyRows(qint64 normalCode, const QString& storeCode = "VALDOR") {
        QStringList out;
        const db::Result rows = store(storeCode).query(
            "select p.Codigo, p.Valdor1, p.Valdor2, p.Valdor3, p.Valdor4, p.Valdor5, p.Valdor6, "
            "p.Quant1, p.Quant2, p.Quant3, p.Quant4, p.Custo_Saida, c.Loja, c.Usuario, c.CAT, "
            "c.Nota_Fiscal, c.Pedido, c.ICM_Entrada, c.ICM_Saida, c.Despesa, c.Custo_Saida, "
            "c.Lucro, c.Vlr_AVista, c.Vlr_30dd, c.Vlr_3060dd, c.Vlr_306090dd, c.Vlr_BALCAO1, "
            "c.Vlr_BALCAO2, c.Valor_Fabrica, c.Vlr_Filial, c.Vlr_ICMS, c.Vlr_PIS, c.Vlr_Cofins, "
            "c.Pis_Saida, c.Cofins_Saida, c.Vlr_IPI_Saida from Produtos p left join Calculo c on "
            "(c.Codigo = p.Codigo) where p.Codigo_Referencia = :C order by p.Codigo",
            {{"C", normalCode}});
        for (const db::Row& r : rows) {
            QStringList values{QString::number(r["Codigo"].toInt64() / 1000000)};
            for (int i = 1; i < r.size(); ++i) values << r[i].toString();
            out << values.join(' ');
        }
        return out;
    }

    // Two identical families, 1000001 and 1000002, each with its 50000 to
    // 80000 siblings, priced automatically (the 70000 sibling's table row).
    void twoFamilies() {
        for (const qint64 code : {1000001, 1000002}) {
            FixtureProduct normal;
            normal.codigo = code;
            family("VALDOR", normal, {"50", "60", "70", "80"});
            store("VALDOR").execute(
                "insert into Calculo (Codigo, Nota_Fiscal, Pedido, Valor_Fabrica, ICM_Saida, "
                "Despesa, CAT) values (:c, 40, 40, 40, 18, 12, 1)",
                {{"c", code}});
        }
        forgetWrites();
    }

    void priceThroughTheCycle(qint64 code, double price30) {
        ASSERT_TRUE(cycle().LoadProduct(code));
        cycle().EnterEntryDate();
        cycle().LeaveEntryCost();
        cycle().LeaveEntryCost();
        ASSERT_TRUE(cycle().Price({price30, {}}));
        sheetAfterPrice = sheetFigures();
        ASSERT_EQ(cycle().Save().refusal, SaveRefusal::None);
    }

    // The same as the clerk does it: the code and Enter, on through the entry
    // date and costs, the 30-day price typed, on through the other slots, F5.
    void priceThroughTheWindow(qint64 code, const QString& price30) {
        load(code);
        run("focus eDataEntrada\nfocus eNF\nfocus ePedido\nfocus VlCalculado2\n"
            "type VlCalculado2 " +
            price30 +
            "\nfocus VlCalculado1\nfocus VlCalculado3\nfocus VlCalculado4\n"
            "focus VlBalcao5\nfocus VlBalcao6\n");
        sheetAfterPrice = sheetFigures();
        run("key F5\n");
    }

    QString sheetFigures() {
        return run(
            "print VlCalculado1 VlCalculado2 VlCalculado3 VlCalculado4 VlBalcao5 VlBalcao6 "
            "eCusto eLucro eFilial eDifBalcao1 eDifBalcao2 vICMS_Saida vPIS_Saida vDespesas\n");
    }

    QString sheetAfterPrice;
};

}  // namespace

// A family with its siblings priced and saved by the cycle writes the same
// rows, and shows the same figures before the save, as the clerk's keys.
TEST_F(ProductCycleTest, LoadPriceAndSaveOfAFamilyWriteWhatTheWindowWrites) {
    twoFamilies();
    open("ANA");
    priceThroughTheCycle(1000001, 123.45);
    const QString cycleSheet = sheetAfterPrice;
    const QStringList cycleWrites = writes();
    forgetWrites();
    priceThroughTheWindow(1000002, "123,45");

    EXPECT_EQ(cycleSheet, sheetAfterPrice);
    EXPECT_TRUE(cycleSheet.contains("VlCalculado2=123,45\n")) << cycleSheet.toStdString();
    const QStringList cycleRows = familyRows(1000001);
    ASSERT_EQ(cycleRows.size(), 5);
    EXPECT_EQ(cycleRows, familyRows(1000002));
    QStringList windowWrites = writes();
    windowWrites.replaceInStrings("000002", "000001");
    EXPECT_EQ(cycleWrites, windowWrites);
    EXPECT_TRUE(cycleWrites.contains("Tabela 7000001")) << cycleWrites.join(", ").toStdString();
    // Both leave the sheet cleared for the next code.
    EXPECT_EQ(run("print lblProduto VlCalculado2\n"), "lblProduto=\nVlCalculado2=0,01\n");
}

// No step of the cycle moves the focus or types into a control, whatever it
// loads, prices or saves; the sheet still ends as the steps say.
TEST_F(ProductCycleTest, NoStepMovesTheFocus) {
    twoFamilies();
    open("ANA");
    Form& form = window->form();
    form.setFocus("eLojas");
    countFocusMoves();
    EXPECT_FALSE(cycle().LoadProduct(1999999));  // not in the store
    ASSERT_TRUE(cycle().LoadProduct(1000001));
    EXPECT_EQ(form["lblCodigo"].text(), "1000001 ");
    cycle().EnterEntryDate();
    cycle().LeaveEntryCost();
    // The requested slot prices replace the derived ones; 0 keeps them.
    ASSERT_TRUE(cycle().Price({150, {140, 0, 0, 0, 0, 170}}));
    EXPECT_EQ(form["VlCalculado1"].text(), "140,00");
    EXPECT_EQ(form["VlBalcao6"].text(), "170,00");
    EXPECT_EQ(cycle().Save().next, AfterSave::Code);
    EXPECT_EQ(focusMoves, 0);
    EXPECT_EQ(form.focused()->name(), "eLojas");
    EXPECT_EQ(row("Produtos", 1000001)["Valdor1"].toDouble(), 140);
    EXPECT_EQ(row("Produtos", 1000001)["Valdor6"].toDouble(), 170);
    for (const auto& edited : form.controls())
        EXPECT_FALSE(edited->edited()) << edited->name().toStdString();
}

// A code the store does not hold leaves the sheet cleared: nothing of the
// product before it may be saved under it.
TEST_F(ProductCycleTest, ACodeNotFoundLeavesAClearedSheetThatSavesNothing) {
    twoFamilies();
    open("ANA");
    ASSERT_TRUE(cycle().LoadProduct(1000001));
    ASSERT_TRUE(cycle().Price({150, {}}));
    EXPECT_FALSE(cycle().LoadProduct(1000099));
    EXPECT_EQ(run("print lblProduto VlCalculado2\n"), "lblProduto=\nVlCalculado2=0,01\n");
    EXPECT_EQ(cycle().Save().refusal, SaveRefusal::SaveDisabled);
    EXPECT_TRUE(writes().isEmpty());
}

// In SOLIMBAG the save of a product taxed by substitution goes on to the
// out-of-state step: the 50000 sibling on the sheet with its out-of-state
// prices, whose save writes its record but no prices; no focus moves.
TEST_F(ProductCycleTest, TheOutOfStateStepLoadsTheSiblingWithoutTheFocus) {
    substitutionFamily(1000011);
    open("ANA");
    run("select eLojas SOLIMBAG\n");
    countFocusMoves();
    ASSERT_TRUE(cycle().LoadProduct(1000011));
    ASSERT_TRUE(cycle().Price({150, {}}));
    EXPECT_EQ(cycle().Save().next, AfterSave::OutOfState);
    EXPECT_EQ(focusMoves, 0);
    EXPECT_TRUE(window->flags().outOfState);
    EXPECT_EQ(run("print eCodigo VlCalculado1 VlCalculado2 VlCalculado3 VlCalculado4 "
                  "eICMS_Saida\n"),
              "eCodigo=5000011\nVlCalculado1=117,60\nVlCalculado2=120,00\nVlCalculado3=122,40\n"
              "VlCalculado4=124,80\neICMS_Saida=0,00\n");
    const double written = row("Produtos", 5000011, "SOLIMBAG")["Valdor2"].toDouble();
    forgetWrites("SOLIMBAG");
    EXPECT_EQ(cycle().Save().next, AfterSave::Code);
    EXPECT_EQ(writes("SOLIMBAG"), QStringList{"Calculo 5000011"});
    EXPECT_EQ(row("Produtos", 5000011, "SOLIMBAG")["Valdor2"].toDouble(), written);
    EXPECT_FALSE(window->flags().outOfState);
}
