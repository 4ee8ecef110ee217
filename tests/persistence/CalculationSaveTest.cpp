/*
 * Drives the calculation sheet as a clerk would, saves with F5 and checks which records were
 * written, in what order and with which prices. Each case stores a product family through the
 * fixture, loads one member, sets the 30-day price, then compares the write log and the stored
 * rows with figures worked out here. Anything expected that depends on the sheet has to be read
 * before F5, since that is the state the save works from.
 */
#include "PriceSet.h"
#include "SaveFixture.h"
#include "SheetPriceSet.h"
#include "TableCosts.h"

#include <cmath>

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

class Save : public test::SaveFixture {
protected:
    // Prices are compared with EXPECT_EQ, not with a tolerance, so one rounding step more or less
    // in the save shows up. The product and its calculation record must both hold the same six
    // prices and the same exit cost.
    void expectPrices(qint64 code, const PriceSet& expected, const QString& storeCode = "VALDOR") {
        const db::Row p = row("Produtos", code, storeCode);
        const db::Row c = row("Calculo", code, storeCode);
        const char* const record[] = {"Vlr_AVista",   "Vlr_30dd",    "Vlr_3060dd",
                                      "Vlr_306090dd", "Vlr_BALCAO1", "Vlr_BALCAO2"};
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_EQ(p[QString("Valdor%1").arg(slot)].toDouble(), expected.price(slot))
                << code << " slot " << slot;
            EXPECT_EQ(c[record[slot - 1]].toDouble(), expected.price(slot))
                << code << " slot " << slot;
        }
        EXPECT_EQ(p["Custo_Saida"].toDouble(), expected.cost) << code;
        EXPECT_EQ(c["Custo_Saida"].toDouble(), expected.cost) << code;
    }

    PriceSet set(std::array<double, 6> prices, double cost) { return PriceSet{prices, cost}; }
    double tableCost(const char* table, long double price30) {
        return TableCost(form(), window->product(), table, price30);
    }
};

}  // namespace

TEST_F(Save, ANormalProductWritesItsFiveSiblingsInOrderWithTheDerivedPrices) {
    FixtureProduct normal;
    normal.codigo = 1000001;
    normal.obs = "Conferir embalagem na chegada";
    family("VALDOR", normal, {"50", "60", "70", "80", "90"});
    // The siblings in a promotion show their quantity fields for typing.
    tableRows("VALDOR", {{5000001, "50000"},
                         {7000001, "70000"},
                         {1000007, "NULO"},
                         {9000007, "90000"},
                         {1000008, "INDICAR"}});
    open("ANA");
    load(1000001);
    price30("150");
    // All the quantities differ, so the checks below can tell which field a stored one came from.
    run("type eQuantMaxima 4\ntype eQde501 5\ntype eQde502 6\ntype eQde503 7\n"
        "type eQde701 8\ntype eQde702 9\ntype eQde703 10\ntype eQde704 11\n");

    // What the sheet holds when F5 is pressed, and the sets derived from it,
    // each slot worked out in extended precision from the one before.
    const PriceSet own = SheetPriceSet(form());
    const long double cash = number("VlCalculado1");
    // The derived sets start from the cash price less 7%: a cash price of 100 gives a base of 93.
    const long double base = cash - 0.07L * cash;
    const auto d = [](long double v) { return static_cast<double>(v); };
    // Each of the first four 50000 slots is cut to double before the next is taken from it, and
    // the exact comparison depends on that order. With a base of 93 they are 90.21, 91.1121,
    // 92.023221 and 92.94345321; the fifth repeats the fourth and the sixth adds 10% to it.
    std::array<double, 6> p50;
    p50[0] = d(base - 0.03L * base);
    p50[1] = d(p50[0] * 1.01L);
    p50[2] = d(p50[1] * 1.01L);
    p50[3] = d(p50[2] * 1.01L);
    p50[4] = p50[3];
    p50[5] = d(p50[3] * 1.1L);
    const double p60 = d(base * 0.99L);
    // Here each slot is taken from the base, not from the slot before: 93 gives 93, 93.93, 94.86,
    // 95.79, 95.79 and 105.09.
    const std::array<double, 6> p70 = {d(base),         d(base * 1.01L), d(base * 1.02L),
                                       d(base * 1.03L), d(base * 1.03L), d(base * 1.13L)};
    // For these three sets the cost comes from the table's name and the set's 30-day price, its
    // second slot.
    const PriceSet expected50 = set(p50, tableCost("50000", p50[1]));
    const PriceSet expected60 = set({p60, p60, p60, p60, p60, p60}, tableCost("60000", p60));
    const PriceSet expected70 = set(p70, tableCost("70000", p70[1]));
    // With the 50000 and 70000 siblings written, the 80000 one takes the
    // 50000 30-day price in every slot and the 70000 cost.
    const PriceSet expected80 =
        set({p50[1], p50[1], p50[1], p50[1], p50[1], p50[1]}, tableCost("70000", p70[1]));
    // The 90000 sibling keeps the sheet's own six prices; only its cost is worked out anew, from
    // the 90000 table.
    const PriceSet expected90 = set(own.prices, tableCost("90000", number("VlCalculado2")));
    // Guards the test itself: were this price a whole number of cents, comparing it could not tell
    // whether the save rounds.
    EXPECT_NE(p50[1], std::round(p50[1] * 100) / 100) << "derived prices keep every digit";

    const int beeps = ui.beeps();
    EXPECT_EQ(run("key F5\nprint focus Panel1\n"), "focus=eCodigo\nPanel1=Final de Gravação\n");
    // The order is part of the check: the product first, then its siblings by rising table, the
    // 70000 table row right after its sibling, and the removals last. The removed rows have codes
    // ending in 7, outside this family, so they go by their mark and not by the product saved. The
    // 5000001 row sees no write at all.
    EXPECT_EQ(
        writes(),
        (QStringList{"Produtos 1000001", "Calculo 1000001", "Produtos 5000001", "Calculo 5000001",
                     "Produtos 6000001", "Calculo 6000001", "Produtos 7000001", "Calculo 7000001",
                     "Tabela 7000001", "Produtos 8000001", "Calculo 8000001", "Produtos 9000001",
                     "Calculo 9000001", "Tabela-NULO 1000007", "Tabela-90000 9000007"}));
    expectPrices(1000001, own);
    expectPrices(5000001, expected50);
    expectPrices(6000001, expected60);
    expectPrices(7000001, expected70);
    expectPrices(8000001, expected80);
    expectPrices(9000001, expected90);

    const db::Row normalRow = row("Produtos", 1000001);
    EXPECT_EQ(normalRow["Obs"].toString(), "Conferir embalagem na chegada");
    EXPECT_EQ(normalRow["Quant1"].toInt(), 4);
    EXPECT_EQ(normalRow["Quant4"].toInt(), 4);
    EXPECT_DOUBLE_EQ(normalRow["Despesa"].toDouble(), 17);
    EXPECT_DOUBLE_EQ(normalRow["Comissao"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(normalRow["ValdorAnt2"].toDouble(), 100);  // the price before the save
    EXPECT_EQ(normalRow["Site"].toString(), "N");
    const db::Row quantities50 = row("Produtos", 5000001);
    // The 50000 table has three quantity fields; the third, 7, also fills the fourth column.
    EXPECT_EQ(quantities50["Quant3"].toInt(), 7);
    EXPECT_EQ(quantities50["Quant4"].toInt(), 7);
    EXPECT_DOUBLE_EQ(quantities50["Despesa"].toDouble(), 13);
    EXPECT_DOUBLE_EQ(quantities50["Comissao"].toDouble(), 1);
    EXPECT_EQ(row("Produtos", 9000001)["Quant2"].toInt(), 1);
    EXPECT_EQ(row("Produtos", 5000001)["Obs"].toString(), "Conferir embalagem na chegada");

    // eAutomatico shows SIM: the 70000 sibling's row carries its derived prices.
    const db::Row tabela = row("Tabela", 7000001);
    EXPECT_EQ(tabela["Promocao"].toString(), "70000");
    EXPECT_EQ(tabela["CodRef"].toInt(), 1000001);
    EXPECT_EQ(tabela["Valor1"].toDouble(), p70[0]);
    EXPECT_EQ(tabela["Valor4"].toDouble(), p70[3]);
    EXPECT_EQ(tabela["Quant4"].toInt(), 11);
    EXPECT_EQ(row("Tabela", 1000008)["Promocao"].toString(), "INDICAR");

    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_FALSE(ui.busy());
    EXPECT_FALSE((*this)["Panel1"].visible());
}

TEST_F(Save, WithoutSiblingsOnlyTheProductIsWrittenThenTheClearedTableRowsGo) {
    struct Case {
        const char* store;
        QStringList removed;
    } cases[] = {
        {"VALDOR", {"Tabela-NULO 1000007", "Tabela-90000 9000007"}},
        // KXM-1 keeps its 90000 rows.
        {"KXM-1", {"Tabela-NULO 1000007"}},
    };
    for (const Case& c : cases) {
        FixtureProduct normal;
        normal.codigo = 1000002;
        family(c.store, normal, {});
        // The 50000 row is expected in neither list of removals, so the exact comparison of the
        // log also proves that the save leaves it alone.
        tableRows(c.store, {{1000007, "NULO"}, {9000007, "90000"}, {5000007, "50000"}});
        // The first round wrote to VALDOR; without this, its entries would fail the second round's
        // check that the head store saw no writes.
        forgetWrites("VALDOR");
        open("ANA");
        load(1000002, c.store);
        price30("80");
        run("key F5\n");
        EXPECT_EQ(writes(c.store), QStringList({"Produtos 1000002", "Calculo 1000002"}) + c.removed)
            << c.store;
        EXPECT_EQ(store(c.store).query("SELECT COUNT(*) AS N FROM Calculo").value("N").toInt(), 1);
        EXPECT_DOUBLE_EQ(row("Produtos", 1000002, c.store)["Valdor2"].toDouble(), 80);
        // Nothing reaches the head store's database.
        if (c.store != QString("VALDOR")) {
            EXPECT_EQ(writes("VALDOR"), QStringList());
        }
    }
}

TEST_F(Save, APromotionalProductWritesTheSheetsPricesAsTheyStand) {
    FixtureProduct normal;
    normal.codigo = 1000003;
    family("VALDOR", normal, {"50", "60", "80"});
    open("ANA");
    // A 60000 product writes its prices to its 80000 sibling too.
    load(6000003);
    price30("70");
    const PriceSet own = SheetPriceSet(form());
    run("key F5\n");
    EXPECT_EQ(writes(), (QStringList{"Produtos 6000003", "Calculo 6000003", "Produtos 8000003",
                                     "Calculo 8000003"}));
    expectPrices(6000003, own);
    expectPrices(8000003, own);

    forgetWrites();
    // The family has an 80000 sibling here as well, yet a 50000 product writes only itself.
    load(5000003);
    price30("75");
    run("key F5\n");
    EXPECT_EQ(writes(), (QStringList{"Produtos 5000003", "Calculo 5000003"}));
    EXPECT_DOUBLE_EQ(row("Produtos", 5000003)["Valdor2"].toDouble(), 75);
}

TEST_F(Save, VipalsSeventyAndEightyThousandSiblingsSellAtTheSeventyThousandPrice) {
    FixtureProduct normal;
    normal.codigo = 1000004;
    normal.nome = "PNEU 2.75-18";
    normal.fabricante = "VIPAL";
    normal.calcAuto = "NAO";
    family("VALDOR", normal, {"50", "70", "80"});
    open("ANA");
    load(1000004);
    price30("200");
    const long double cash = number("VlCalculado1");
    const long double base = cash - 0.07L * cash;
    const double p70 = static_cast<double>(base * 1.01L);
    // Slots one to four all take the 70000 table's 30-day price, the base plus 1%; the last two
    // keep their usual 3% and 13%. A base of 93 gives 93.93 four times, then 95.79 and 105.09.
    const PriceSet vipal = set(
        {p70, p70, p70, p70, static_cast<double>(base * 1.03L), static_cast<double>(base * 1.13L)},
        tableCost("70000", p70));
    run("key F5\n");
    // The 80000 step itself writes nothing; with NAO no table row is written.
    EXPECT_EQ(writes(), (QStringList{"Produtos 1000004", "Calculo 1000004", "Produtos 5000004",
                                     "Calculo 5000004", "Produtos 7000004", "Calculo 7000004",
                                     "Produtos 8000004", "Calculo 8000004"}));
    expectPrices(7000004, vipal);
    expectPrices(8000004, vipal);
    EXPECT_DOUBLE_EQ(row("Produtos", 1000004)["Comissao"].toDouble(), 3);
}

TEST_F(Save, AutomaticCalculationDecidesTheSeventyThousandTableRow) {
    for (const char* choice : {"SIM", "NAO"}) {
        FixtureProduct normal;
        normal.codigo = QString(choice) == "SIM" ? 1000005 : 1000006;
        normal.calcAuto = choice;
        family("VALDOR", normal, {"70"});
        forgetWrites();
        open("ANA");
        load(normal.codigo);
        price30("90");
        run("key F5\n");
        // A sibling's code swaps the leading digit for the table's: 1000005 leaves 5, which gives
        // 7000005.
        const qint64 sibling = 7000000 + normal.codigo % 1000000;
        EXPECT_EQ(writes().contains(QString("Tabela %1").arg(sibling)), QString(choice) == "SIM")
            << choice;
    }
}

TEST_F(Save, WithoutAStoreTheConnectionGoesToTheHeadStoreAfterTheWrites) {
    FixtureProduct normal;
    normal.codigo = 1000002;
    family("KXM-1", normal, {});
    tableRows("KXM-1", {{9000007, "90000"}});
    open("ANA");
    load(1000002, "KXM-1");
    price30("80");
    (*this)["eLojas"].setItemIndex(-1);
    run("key F5\n");
    // Written where the connection was; without a store the 90000 rows go too.
    EXPECT_EQ(writes("KXM-1"),
              (QStringList{"Produtos 1000002", "Calculo 1000002", "Tabela-90000 9000007"}));
    // Only once its writes are done does the save move the connection, and it leaves it open on
    // the head store's database.
    EXPECT_EQ(window->AIBOrvek().databaseName(), path("valdor.fdb"));
    EXPECT_TRUE(window->AIBOrvek().connected());
}
