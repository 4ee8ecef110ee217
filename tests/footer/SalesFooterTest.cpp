/*
 * Drives the sales footer by clicking the sheet's controls and reading its cells, with a database
 * for each store that a test creates. A store's click reads that store's sales and arrivals over
 * the one shared connection, which then returns to the sheet's store, also when the other store
 * cannot be opened. The total button adds the stores up, and Button7 goes through the stores
 * filling the blocks. Errors are collected in reported, so the tests check that list as well as
 * the cells.
 */
#include "ProductAttributes.h"
#include "SalesFooter.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "StoreFixture.h"

using namespace precifix;

namespace {

class SalesFooterTest : public fixtures::StoreFixture {
protected:
    SalesFooterTest() {
        // RUVEX, PEDALUX, KXN-1, TRAVONA and MUTIRA are not created here: the failure tests need
        // MUTIRA and RUVEX to be missing, and the test of the full total adds all five itself.
        for (const char* store : {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBAG", "ARUNDA",
                                  "KX-SOLIMBA", "KX-PIRAVA", "KXM-1"})
            createStore(QString::fromUtf8(store));
        footer.wire();
        product("VALDOR", 1000001, 1000001, "SELIM GEL", 100);
        pickStore("VALDOR");
        form["eCodigo"].setText("1000001");
        form["lblCodigo"].setText("1000001 ");
    }

    SheetControls fields{form};
    ProductAttributes attributes;
    SalesFooter footer{{form, fields, flags, attributes, db},
                       [this](const QString& code) { return storePath(code); }};
};

TEST_F(SalesFooterTest, PeriodsTablesTransfersAndPaymentAtSight) {
    // The numbers after the store are order, age in days, code, family code, quantity, unit price
    // and unit cost: 2 at 50 costing 40 add 100 to the sales and 20 to the profit.
    sale("CORVELO", 1, 30, 1000001, 1000001, 2, 50, 40);   // I, II, III
    sale("CORVELO", 2, 31, 5000001, 1000001, 3, 40, 30);   // II, III
    sale("CORVELO", 3, 90, 6000001, 1000001, 1, 100, 60);  // II, III
    sale("CORVELO", 4, 366, 7000001, 1000001, 4, 10, 5);   // III
    sale("CORVELO", 5, 367, 1000001, 1000001, 99, 1, 1);   // too old
    // A transfer counts its pieces in the transfer row alone, not in the periods; price equals
    // cost, so it adds 60 to the sales and nothing to the profit.
    sale("CORVELO", 6, 5, 5000001, 1000001, 6, 10, 10, "TRANSFERENCIA");
    // The 90000 range has no column, so these 5 pieces appear only under payment at sight, giving
    // 6 there with the 1 below.
    sale("CORVELO", 7, 3, 9000001, 1000001, 5, 20, 15, "VENDA", 1);
    sale("CORVELO", 8, 3, 8000001, 1000001, 1, 30, 20, "VENDA", 1);
    sale("CORVELO", 9, 3, 2000002, 2000002, 7, 10, 5);  // another family

    form.click(form["cCorvelo"]);
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();

    const char* rowI[] = {"Label32", "Label33", "Label34", "Label35",
                          "Label36", "Label37", "Label53"};
    const char* rowII[] = {"Label73", "Label74", "Label75", "Label77",
                           "Label78", "Label80", "Label83"};
    const char* rowIII[] = {"Label28", "Label38", "Label39", "Label40",
                            "Label41", "Label42", "Label43"};
    const char* transfers[] = {"Label4",  "Label5",  "Label10", "Label16",
                               "Label18", "Label20", "Label24"};
    // Columns are normal, 50000, 60000, 70000, 80000, payment at sight and total. In the periods
    // the total leaves payment at sight out: 2 + 0 + 0 + 0 + 1 = 3, not 9.
    const QStringList i = {"2", "0", "0", "0", "1", "6", "3"};
    const QStringList ii = {"2", "3", "1", "0", "1", "6", "7"};
    const QStringList iii = {"2", "3", "1", "4", "1", "6", "11"};
    const QStringList t = {"0", "6", "0", "0", "0", "0", "6"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(cell(rowI[c]), i[c]) << rowI[c];
        EXPECT_EQ(cell(rowII[c]), ii[c]) << rowII[c];
        EXPECT_EQ(cell(rowIII[c]), iii[c]) << rowIII[c];
        EXPECT_EQ(cell(transfers[c]), t[c]) << transfers[c];
    }
    // Values: every row counts, the transfer and the 90000 code included.
    EXPECT_EQ(cell("Label45"), "290,00");  // 100 + 60 + 100 + 30
    EXPECT_EQ(cell("Label49"), "55,00");   // 20 + 0 + 25 + 10
    // The 290 above plus 3 x 40, 1 x 100 and 4 x 10 from the older sales; the one of 367 days is
    // outside.
    EXPECT_EQ(cell("Label47"), "550,00");
    EXPECT_EQ(cell("Label55"), "19,0");
    EXPECT_EQ(cell("Label54"), "24,5");  // 125 / 510
    EXPECT_EQ(cell("Label52"), "26,4");  // 145 / 550
    // The connection is back on the sheet's store.
    EXPECT_EQ(db.databaseName(), paths["VALDOR"]);
    EXPECT_TRUE(db.connected());
    EXPECT_FALSE(form["Panel1"].visible());
}

TEST_F(SalesFooterTest, ArrivalShowsTheSupplierOrTheNote) {
    form.click(form["cCorvelo"]);
    EXPECT_EQ(cell("LblUltimaChegada"), "Não houve lançamentos desse código");
    EXPECT_EQ(cell("Label12"), "");
    EXPECT_EQ(cell("Label17"), "");
    for (const char* m : {"Label55", "Label54", "Label52"}) EXPECT_EQ(cell(m), "0,0");
    // With no sale the cell is not rewritten as a value, so it reads 0 and not 0,00.
    EXPECT_EQ(cell("Label45"), "0");

    const QDate arrived(2026, 3, 14);
    // The supplier is blank here, so the note of the entry is shown in its place; once the update
    // below fills it in, the supplier wins although the note is still there.
    on("CORVELO",
       {"insert into entradaresumo (id, data, quantidade, estoque_anterior) values (1000001, :d, "
        "24, 3)",
        "insert into entradas (codpro, data, quant, obs, fornecedor) values (1000001, :d, 24, "
        "'NF 123 TRANSPORTADORA', '')"},
       {{"d", arrived}});
    form.click(form["cCorvelo"]);
    EXPECT_EQ(cell("Label12"), "14/03/2026");
    EXPECT_EQ(cell("Label13"), "3");
    EXPECT_EQ(cell("Label17"), "24");
    EXPECT_EQ(cell("LblUltimaChegada"), "NF 123 TRANSPORTADORA");
    EXPECT_EQ(form["eDataEntrada"].date(), arrived);

    on("CORVELO", {"update entradas set fornecedor = 'PEDAL SUL'"});
    form.click(form["cCorvelo"]);
    EXPECT_EQ(cell("LblUltimaChegada"), "PEDAL SUL");
}

TEST_F(SalesFooterTest, FailingStoreLeavesTheConnectionWhereItWas) {
    // A sale in the sheet's own store: if the failed click read the current connection instead of
    // MUTIRA, Label32 would show 2.
    sale("VALDOR", 1, 1, 1000001, 1000001, 2, 50, 40);
    form.click(form["cMutira"]);  // MUTIRA has no database here
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(db.databaseName(), paths["VALDOR"]);
    EXPECT_TRUE(db.connected());
    EXPECT_FALSE(ui.busy());
    // The refresh ended after the reset: nothing from another store is shown.
    EXPECT_EQ(cell("Label32"), "0");
}

TEST_F(SalesFooterTest, FailingWayBackStillEndsTheBusyCursor) {
    // A store pick that failed left the connection off, on a database that
    // cannot be reached; the refresh cannot point back to it.
    db.disconnect();
    db.setDatabaseName(QDir(dir.path()).filePath("inexistente.fdb"));
    form.click(form["cCorvelo"]);
    EXPECT_EQ(reported.size(), 1);
    EXPECT_FALSE(ui.busy());
}

TEST_F(SalesFooterTest, FailingGeneralFooterGivesTheWriteSwitchBack) {
    paths.erase("KXM-1");  // the last store of the general footer has no database
    flags.tableWrite = true;
    form.click(form["Button7"]);
    ASSERT_EQ(reported.size(), 1);
    // The general footer works with the switch clear and has to set it again even when a store
    // fails.
    EXPECT_TRUE(flags.tableWrite);
    EXPECT_FALSE(ui.busy());
    EXPECT_EQ(db.databaseName(), paths["VALDOR"]);
}

TEST_F(SalesFooterTest, NoProductOnTheSheetRunsNoQuery) {
    sale("CORVELO", 1, 1, 1000001, 1000001, 2, 50, 40);
    // Only eCodigo is spoilt; lblCodigo still holds a valid code, so the footer must go by the
    // field. The sale above would give 2 in Label32 if a query ran.
    form["eCodigo"].setText("abc");
    form.click(form["cCorvelo"]);
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(cell("Label32"), "0");
    form.click(form["Button7"]);
    EXPECT_FALSE(form["panCompras"].visible());
}

TEST_F(SalesFooterTest, CodeInfoListsTheFamilyAndTicksWhatTabelaLists) {
    product("VALDOR", 5000001, 1000001, "SELIM GEL", 90);
    product("VALDOR", 7000001, 1000001, "SELIM GEL", 70);
    product("VALDOR", 7000002, 1000001, "SELIM GEL", 71);
    on("VALDOR", {"insert into Tabela (Codigo, Promocao) values (5000001, '50000')",
                  "insert into Tabela (Codigo, Promocao) values (7000001, '70000')"});
    footer.LoadCodeInfo();
    EXPECT_EQ(cell("Label15"), "12");
    EXPECT_TRUE(form["cb50000"].checked());
    EXPECT_EQ(cell("Label84"), "5000001");
    EXPECT_EQ(cell("eVlr50"), "90,00");
    EXPECT_EQ(cell("eQde501"), "1");
    // Two codes in the 70000 range: the one returned last wins, and it is
    // not listed in Tabela.
    EXPECT_EQ(cell("Label106"), "7000002");
    EXPECT_EQ(cell("eVlr70"), "71,00");
    // The tick follows the code shown: 7000001 is listed, but 7000002 took its place in the cell.
    EXPECT_FALSE(form["cb70000"].checked());
    EXPECT_FALSE(form["Label106"].enabled());
    EXPECT_FALSE(flags.tableWrite);
    EXPECT_TRUE(footer.IsInPromotionTable(5000001));
    EXPECT_FALSE(footer.IsInPromotionTable(1000001));
}

TEST_F(SalesFooterTest, GeneralFooterFillsTheFiveBlocksAndEndsOnKxm1) {
    int order = 1;
    const char* stores[] = {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBAG", "ARUNDA", "KXM-1"};
    for (int s = 0; s < 6; ++s) {
        const QString store = QString::fromUtf8(stores[s]);
        if (store != "VALDOR") product(store, 1000001, 1000001, "SELIM GEL", 100 + s);
        // Store number s sells s + 1 pieces at 10 costing 5, so each quantity tells its store and
        // the margins are 50,0.
        sale(store, order++, 2, 1000001, 1000001, s + 1, 10, 5);
    }
    product("CORVELO", 6000001, 1000001, "SELIM GEL", 60);
    product("VALDOR", 6000001, 1000001, "SELIM GEL", 66);
    on("CORVELO", {"update Produtos set Estoque_Atual = 7 where Codigo = 1000001"});
    form["panCompras"].setVisible(false);
    flags.tableWrite = true;
    form["cb50000"].setChecked(true);
    int writes = 0;
    // Adds 1 only if the handler runs while writing is allowed; a click with the switch clear adds
    // 0.
    form["cb50000"].onClick = [&] { writes += flags.tableWrite; };

    form["Grupo"].setLeft(100);  // centred in a wide window
    form.click(form["Button7"]);
    // The panel opens under the centred sheet, not at the window's edge.
    EXPECT_EQ(form["panCompras"].geometry().topLeft(),
              QPoint(100 + (form["Grupo"].geometry().width() - 951) / 2, 2));
    EXPECT_EQ(writes, 0);  // the resets unticked the box with the write switch clear
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_TRUE(form["panCompras"].visible());
    EXPECT_TRUE(form["cKXM1"].checked());
    EXPECT_EQ(cell("Label32"), "6");  // the footer keeps KXM-1's figures
    // Blocks follow the order of the list above, VALDOR being 1 and ARUNDA 5; KXM-1, the sixth,
    // has no block.
    for (int block = 1; block <= 5; ++block) {
        const QString tail = "_" + QString::number(block);
        EXPECT_EQ(cell("Label32" + tail), QString::number(block)) << block;
        EXPECT_EQ(cell("Label55" + tail), "50,0") << block;
    }
    // Each block shows its store's stock and promotional values.
    EXPECT_EQ(cell("Label15_3"), "7");
    EXPECT_EQ(cell("Label90_3"), "6000001");
    // One less than the product's price is expected in this field: 60 gives 59,00 and VALDOR's 66
    // gives 65,00.
    EXPECT_EQ(cell("eVlr60_3"), "59,00");
    EXPECT_EQ(cell("eVlr60_1"), "65,00");
    // TIBAÇUNA has no code in the 60000 range, so its block is blank and does not repeat VALDOR's
    // from the block before.
    EXPECT_EQ(cell("Label90_2"), "");
    // The sheet gets back its own store's promotional values.
    EXPECT_EQ(cell("eVlr60"), "65,00");
    EXPECT_EQ(cell("Label15"), "12");
    EXPECT_TRUE(flags.tableWrite);
    EXPECT_EQ(db.databaseName(), paths["VALDOR"]);
    EXPECT_EQ(form.focused(), &form["Edit4"]);

    // A block's link loads the code of the footer's link.
    form.click(form["Label90_3"]);
    EXPECT_EQ(cell("eCodigo"), "6000001");
    EXPECT_EQ(form.focused(), &form["eCodigo"]);
}

TEST_F(SalesFooterTest, TotalGeneralThatFailsShowsTheStoresBefore) {
    // RUVEX, after VALDOR, has no database here.
    sale("VALDOR", 1, 2, 1000001, 1000001, 2, 10, 5);
    form.click(form["cTotal"]);
    ASSERT_EQ(reported.size(), 1);
    // VALDOR's sale was added before RUVEX failed: 2 pieces at 10 give 20,00, and at a cost of 5 a
    // profit of 10,00.
    EXPECT_EQ(cell("Label32"), "2");
    EXPECT_EQ(cell("Label53"), "2");
    EXPECT_EQ(cell("Label45"), "20,00");
    EXPECT_EQ(cell("Label49"), "10,00");
    EXPECT_EQ(db.databaseName(), paths["VALDOR"]);
}

TEST_F(SalesFooterTest, TotalGeneralSumsEveryStore) {
    for (const char* store : {"RUVEX", "PEDALUX", "KXN-1", "TRAVONA", "MUTIRA"})
        createStore(QString::fromUtf8(store));
    // Ages of 2, 40 and 100 days put one more store into each longer period: 2, then 2 + 3 = 5,
    // then 2 + 3 + 4 = 9 pieces.
    sale("VALDOR", 1, 2, 1000001, 1000001, 2, 10, 5);
    sale("CORVELO", 1, 40, 5000001, 1000001, 3, 10, 8);
    sale("MUTIRA", 1, 100, 1000001, 1000001, 4, 10, 9);
    on("TIBAÇUNA",
       {"insert into entradaresumo (id, data, quantidade, estoque_anterior) values (1000001, "
        "'2026-01-10', 5, 1)",
        "insert into entradas (codpro, data, quant, obs, fornecedor) values (1000001, "
        "'2026-01-10', 5, '', 'A')"});
    on("ARUNDA",
       {"insert into entradaresumo (id, data, quantidade, estoque_anterior) values (1000001, "
        "'2026-02-10', 8, 2)",
        "insert into entradas (codpro, data, quant, obs, fornecedor) values (1000001, "
        "'2026-02-10', 8, '', 'B')"});
    form.click(form["cTotal"]);
    ASSERT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_EQ(cell("Label32"), "2");
    EXPECT_EQ(cell("Label83"), "5");
    EXPECT_EQ(cell("Label43"), "9");
    EXPECT_EQ(cell("Label47"), "90,00");
    EXPECT_EQ(cell("Label52"), "22,2");  // (10 + 6 + 4) / 90
    // ARUNDA's arrival is a month newer than TIBAÇUNA's, and its supplier is the one shown.
    EXPECT_EQ(cell("LblUltimaChegada"), "B");
    EXPECT_EQ(db.databaseName(), paths["VALDOR"]);
}

}  // namespace
