/*
 * Loads products through the sheet's own code box and checks what lands in the labels, edits,
 * flags and connection. The fixture fills three store databases with one family, wires the footer
 * and then the loader to the form, and picks CORVELO. A test then types a code, presses Enter and
 * reads the cells back as text in Brazilian number format. Errors caught by the form collect in
 * `reported`, so a test that expects a good load asserts that list empty before it trusts any
 * cell.
 */
#include "Keys.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ProductLoader.h"
#include "SalesFooter.h"
#include "SheetControls.h"
#include "StoreFixture.h"
#include "UnattendedDecisions.h"

using namespace precifix;

namespace {

// The stores hold the same two products but differ in history: VALDOR and CORVELO have a
// calculation record for 1000001, CORVELO alone has a promotion row, and ARUNDA has neither. A
// test chooses its case by picking the store.
class ProductLoaderTest : public fixtures::StoreFixture {
protected:
    ProductLoaderTest() {
        // The stores must exist before any row goes in: product() and on() find the database with
        // paths.at, which throws for a store not yet created.
        for (const char* store : {"VALDOR", "CORVELO", "ARUNDA"}) createStore(store);
        footer.wire();
        loader.wire();
        for (const char* store : {"VALDOR", "CORVELO", "ARUNDA"}) {
            // Both rows belong to family 1000001 but differ in name, price and Filo. After loading
            // 5000001, "CAMARA 26" and M can come from nowhere but the normal product, and 90 from
            // nowhere but the code's own row.
            product(store, 1000001, 1000001, "CAMARA 26", 100, "M");
            product(store, 5000001, 1000001, "OUTRO NOME", 90, "O");
        }
        on("VALDOR",
           {"insert into Calculo (Codigo, Usuario, Lucro) values (1000001, 'ANA', 31.5)"});
        // Vlr_Filial is 0 on purpose of the fallback test: the sheet must then show the product's
        // Custo_Filial, 40. The flags 3 and 101 end up in ePromoComissao and ePromoNumerica.
        on("CORVELO",
           {"insert into Calculo (Codigo, Usuario, ICM_Entrada, Substituicao, PIS, Cofins, "
            "Vlr_Filial, Nota_Fiscal, Vlr_ICME, CAT) values (1000001, 'BIA', 12, 4, 1.65, 7.6, 0, "
            "250, 30, 2)",
            "insert into N_Promocao (Produto, flag1, flag2) values (1000001, 3, 101)"});
        pickStore("CORVELO");
        form.setFocus("eLojas");
    }

    // Types a code and presses Enter, as the clerk does.
    void enterCode(const QString& code) {
        // pressKey names no control, so the code box must hold the focus for Enter to start a
        // load.
        form.setFocus("eCodigo");
        form.type(form["eCodigo"], code);
        form.pressKey(Key::Return, QChar(KeyChar::Return));
    }

    // Members are built in the order they are declared, so what the engine, footer and loader take
    // as arguments has to stand above them.
    ProductAttributes attributes;
    SheetControls fields{form};
    // Loading never needs an answer of the engine's: no table-70000 price is typed.
    UnattendedDecisions decisions;
    PricingEngine engine{form, attributes, flags, decisions};
    SalesFooter footer{{form, fields, flags, attributes, db},
                       [this](const QString& code) { return storePath(code); }};
    // Empty until a load; the loader then keeps the path of the store being worked on here.
    QString workingPath;
    // The store lookup reads `paths` when it is called, not when the loader is built. A test can
    // therefore make a store unreachable by erasing its entry later.
    ProductLoader loader{{form, fields, flags, attributes, db},
                         engine,
                         footer,
                         workingPath,
                         {[this](const QString& code) { return storePath(code); },
                          [] { return true; },
                          [] {},
                          {},
                          {}}};
};

// A promotional code is shown from two rows. Name, Filo and calculation record come from the
// normal product 1000001, while the prices 90 and 89 and the costs come from the row of 5000001
// itself.
TEST_F(ProductLoaderTest, PromotionalCodeShowsItsPricesAndItsNormalProduct) {
    form["chCalculado"].setChecked(false);  // the values as loaded, before any run
    enterCode("5000001");
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_TRUE(flags.promotionalCode);
    EXPECT_EQ(cell("lblCodigo"), "1000001 ");
    EXPECT_EQ(cell("lblProduto"), "CAMARA 26 ACME");
    EXPECT_EQ(cell("VlCalculado2"), "90,00");
    EXPECT_EQ(cell("vlAtual1"), "89,00");
    EXPECT_EQ(cell("eCofins_Saida"), "7,60");
    EXPECT_EQ(cell("lblItens"),
              "ESTOQUE: 12  -  EMBALAGEM: UN  -  COR: PRETO  -  FILO: M  -  TIPO: PECA  -  "
              "ORIGEM: 0  -  CST ICMS: 000  -  CST PIS/COFINS: 01  ");
    EXPECT_TRUE(attributes.isTube);
    EXPECT_EQ(attributes.filo, "M");
    EXPECT_EQ(attributes.cod50, "5000001");
    EXPECT_EQ(attributes.referenceCode, 1000001);
    // Prices, branch cost and exit cost come from the code itself: 45 of 90.
    EXPECT_EQ(cell("eCusto"), "45,00");
    // With a cost of 45 and a price of 90, what remains is (90 - 45) / 90 = 50% of the price.
    EXPECT_EQ(cell("eLucro"), "50,00");
    // The calculation record of the family's normal product.
    EXPECT_EQ(cell("eICMS_Entrada"), "12,00");
    EXPECT_EQ(cell("eNF"), "250,00");
    EXPECT_EQ(cell("eFilial"), "40,00");  // Vlr_Filial 0: the branch cost of the code
    EXPECT_EQ(cell("eCAT"), "2,00");
    EXPECT_FALSE(loader.noPreviousCalculation());
    // The promotion flags of the family.
    EXPECT_EQ(cell("ePromoNumerica"), "101");
    EXPECT_EQ(cell("ePromoComissao"), "3");
    EXPECT_EQ(form.focused(), &form["eData"]);
    EXPECT_TRUE(flags.tableWrite);
    EXPECT_TRUE(form["Button7"].enabled());
    // With "Exibir calculado" unticked only the batch button comes on.
    EXPECT_FALSE(form["btGravar"].enabled());
    EXPECT_TRUE(form["Button5"].enabled());
}

// The loader has to leave CORVELO to read the head store. Profit 31,50 can come from VALDOR alone,
// as CORVELO's record has no Lucro, and afterwards both the working path and the connection must
// name CORVELO again.
TEST_F(ProductLoaderTest, HeadStorePricesComeFromValdorAndTheConnectionComesBack) {
    enterCode("1000001");
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_EQ(cell("vlValdor2"), "100,00");
    EXPECT_EQ(cell("LabelLucroValdor"), "Lucro Valdor: 31,50");
    EXPECT_EQ(workingPath, paths["CORVELO"]);
    EXPECT_EQ(db.databaseName(), paths["CORVELO"]);
    // The last calculation line, from the trigger's log of the record.
    EXPECT_TRUE(cell("Label57").startsWith("Último Cálculo: BIA em "))
        << cell("Label57").toStdString();

    enterCode("5000001");  // calculated at CORVELO, not at VALDOR
    // VALDOR has a product row for 5000001 at 90 but no calculation record under that code, so the
    // price shows as 0,00. Label57 must also lose the user left there by the load before.
    EXPECT_EQ(cell("vlValdor2"), "0,00");
    EXPECT_EQ(cell("LabelLucroValdor"), "Produtos não calculado na Valdor");
    EXPECT_EQ(cell("Label57"), "Último Cálculo:  em ");
}

TEST_F(ProductLoaderTest, UnreachableHeadStoreLeavesTheConnectionOnTheStore) {
    // Without its entry storePath answers with a database file that does not exist, so the switch
    // to the head store fails in the middle of the load. One error is reported, and the connection
    // must be open on CORVELO again, or later work would go to the wrong store.
    paths.erase("VALDOR");
    enterCode("1000001");
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(db.databaseName(), paths["CORVELO"]);
    EXPECT_TRUE(db.connected());
}

TEST_F(ProductLoaderTest, ProductWithoutRecordArrivalsOrSales) {
    pickStore("ARUNDA");
    enterCode("1000001");
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_EQ(cell("Label57"), "Último Cálculo:  em ");
    // No row in ARUNDA holds this 6,00: it is what the sheet shows when there is no calculation
    // record to read. The dates fall back to today in the same way.
    EXPECT_EQ(cell("eICMS_Entrada"), "6,00");
    EXPECT_EQ(form["eDataEntrada"].date(), QDate::currentDate());
    EXPECT_EQ(form["eDtDolarPago"].date(), QDate::currentDate());
    EXPECT_EQ(cell("eDolarNegociado"), "0,00");
    EXPECT_TRUE(loader.noPreviousCalculation());
    EXPECT_EQ(cell("ePromoNumerica"), "0");
    EXPECT_EQ(cell("LblUltimaChegada"), "Não houve lançamentos desse código");
    EXPECT_EQ(cell("Label32"), "0");
    EXPECT_EQ(cell("Label55"), "0,0");
    EXPECT_TRUE(form["cArunda"].checked());
    EXPECT_EQ(cell("Label15"), "12");
    // ARUNDA's note for a tube of line M.
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.endsWith("Imp.Nacional - 26,88%"));
}

TEST_F(ProductLoaderTest, ValdorTubeShowsTwoNotesAndTheBatchNone) {
    pickStore("VALDOR");
    enterCode("1000001");
    ASSERT_EQ(ui.boxes().size(), 2);
    EXPECT_TRUE(ui.boxes()[0].text.endsWith("28,67%"));
    EXPECT_TRUE(ui.boxes()[1].text.endsWith("28,88%"));
    // The two notes of the first load have to go, or they would be counted against the batch load.
    ui.clearBoxes();
    flags.batch = true;
    enterCode("1000001");
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(cell("Label57"), "");  // no last calculation line in a batch
}

TEST_F(ProductLoaderTest, LoadedEntryIcmsFollowsTheHeadStoreRule) {
    // The loaded 12 is no typed rate: VALDOR's rule puts its own 3,50, and
    // a later run keeps it.
    product("VALDOR", 1000003, 1000003, "SELIM", 100, "B");
    on("VALDOR", {"insert into Calculo (Codigo, ICM_Entrada, Nota_Fiscal) values (1000003, 12, "
                  "100)"});
    pickStore("VALDOR");
    enterCode("1000003");
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_EQ(cell("eICMS_Entrada"), "3,50");
    engine.RunCalculation();
    EXPECT_EQ(cell("eICMS_Entrada"), "3,50");
}

TEST_F(ProductLoaderTest, LoadedRatesCountAsEnteredNotLeft) {
    enterCode("1000001");
    const EngineMemory& memory = engine.memory();
    // A load puts the record's rates, 12 and 4, into `entered` and leaves `left` empty. In that
    // state typed() is false, which is how a loaded rate is told from one the clerk typed.
    EXPECT_EQ(memory.icmsEntrada.entered, 12);
    EXPECT_FALSE(memory.icmsEntrada.left.has_value());
    EXPECT_FALSE(memory.icmsEntrada.typed());
    EXPECT_EQ(memory.substituicao.entered, 4);
    EXPECT_FALSE(memory.substituicao.left.has_value());
    EXPECT_DOUBLE_EQ(memory.pisEntered, 1.65);
    EXPECT_DOUBLE_EQ(memory.cofinsEntered, 7.6);
}

// Covers four ways a code is turned away: a letter is dropped while typing, 0 is ignored without a
// message, an unknown code beeps and shows one box, and a missing store is reported with the focus
// moved to eLojas.
TEST_F(ProductLoaderTest, BadCodesAndNoStore) {
    form.setFocus("eCodigo");
    form.type(form["eCodigo"], "12a3");
    EXPECT_EQ(cell("eCodigo"), "123");
    enterCode("0");
    EXPECT_EQ(form.focused(), &form["eCodigo"]);
    EXPECT_TRUE(ui.boxes().empty());

    enterCode("1234567");
    EXPECT_EQ(ui.beeps(), 1);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].text, "Código não encontrado");
    EXPECT_EQ(form.focused(), &form["eCodigo"]);
    // After a failed lookup the 30-day price reads 0,01, not zero or blank.
    EXPECT_EQ(cell("VlCalculado2"), "0,01");

    ui.clearBoxes();
    form["eLojas"].setItemIndex(-1);
    enterCode("1000001");
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].text, "Escolha uma loja");
    EXPECT_EQ(form.focused(), &form["eLojas"]);
}

TEST_F(ProductLoaderTest, OutOfStateDisplayAndTheReferenceCodeClick) {
    // The fixture gives this row Quitara1 = 90 + 10 = 100, the same as the normal product's price.
    // Setting 77 makes sure the out-of-state price cannot be mistaken for that one.
    on("CORVELO", {"update Produtos set Quitara1 = 77 where Codigo = 5000001"});
    enterCode("5000001");
    form.click(form["chFora"]);
    EXPECT_EQ(cell("eVlr50"), "77,00");
    EXPECT_EQ(cell("Label84"), "5000001");
    form.click(form["chFora"]);
    EXPECT_EQ(cell("eVlr50"), "90,00");

    // A click on the product name puts the family's reference code into the code box and selects
    // it, so the next key replaces it.
    form.click(form["lblProduto"]);
    EXPECT_EQ(cell("eCodigo"), "1000001");
    EXPECT_EQ(form.focused(), &form["eCodigo"]);
    EXPECT_TRUE(form["eCodigo"].selected());
}

}  // namespace

namespace {

TEST_F(ProductLoaderTest, ImportedProductShowsItsDollarQuotes) {
    product("CORVELO", 1000002, 1000002, "SELIM IMPORTADO", 50);
    // product() writes origin 0. The change to 1 turns this row into an imported product, and Site
    // 'S' is what ticks eECommerce.
    on("CORVELO",
       {"update Produtos set Origem_Produto = 1, Site = 'S', Dolar_Entrada = 5.1 where Codigo = "
        "1000002",
        "insert into Calculo (Codigo, dola_negociado, dola_pago, dola_dt_negociado, "
        "dola_dt_pago) values (1000002, 5.25, 5.4, '2026-11-03', '2026-11-20')"});
    enterCode("1000002");
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_TRUE(form["eDolar"].visible());
    EXPECT_EQ(cell("eDolarNegociado"), "5,25");
    EXPECT_EQ(cell("eDolarPago"), "5,40");
    EXPECT_EQ(form["eDtDolarNegociado"].date(), QDate(2026, 11, 3));
    EXPECT_EQ(form["eDtDolarPago"].date(), QDate(2026, 11, 20));
    EXPECT_EQ(form["eDtDolarCalculado"].date(), QDate::currentDate());  // no date recorded
    EXPECT_EQ(cell("eDolarEntrada"), "5,10");
    EXPECT_TRUE(form["eDolarEntrada"].enabled());
    EXPECT_EQ(form["eCusto"].color(), kGrey);
    EXPECT_FALSE(form["eIPI_Saida"].tabStop());
    EXPECT_TRUE(form["eECommerce"].checked());

    // The form is the same one, so the load has to undo what the imported product made visible and
    // enabled.
    enterCode("1000001");  // a national product hides the quotes again
    EXPECT_FALSE(form["eDolar"].visible());
    EXPECT_FALSE(form["eDolarEntrada"].enabled());
}

}  // namespace
