/*
 * Checks the figures a price calculation rests on, without a window or a database: the commission
 * rate, the expense rate of a table and the cost of a price. The commission comes from the
 * arguments alone. The other two work on a form that the fixture fills with the calculation
 * sheet's fields, so the tests type values in by field name, call the function and compare. Asking
 * for the expense rate also changes the form, since it leaves the expenses field locked.
 */
#include "CalculationSheet.h"
#include "CommissionRate.h"
#include "Form.h"
#include "ProductAttributes.h"
#include "ScriptedUi.h"
#include "TableCosts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace precifix;

// A bicycle needs both its name and a fitting class: BICICLETA ARO 29 gets 3 under BICICLETAS or
// KIT MONTAGEM but the ordinary 5 under PECAS. For a tyre the class alone is not enough, as the
// lower-case name stays at 5 in class PNEUS.
TEST(SaveRates, CommissionByCodeRangeNameAndClass) {
    struct Case {
        qint64 code;
        const char* name;
        const char* classe;
        double rate;
    } cases[] = {
        {1000001, "SELIM GEL", "PECAS", 5},
        {5000001, "SELIM GEL", "PECAS", 1},
        {6000001, "SELIM GEL", "PECAS", 3},
        {7000001, "SELIM GEL", "PECAS", 3},
        {8000001, "SELIM GEL", "PECAS", 5},
        {9000001, "SELIM GEL", "PECAS", 5},
        // Beyond the ranges the table names: the nearest range's rate.
        {9999999, "SELIM GEL", "PECAS", 5},
        {-5, "SELIM GEL", "PECAS", 5},
        {1000001, "PNEU 90/90-18", "PNEUS", 3},
        {5000001, "PNEU 90/90-18", "PNEUS", 0.5},
        {6000001, "PNEU 90/90-18", "PNEUS", 1},
        {7000001, "PNEU 90/90-18", "PNEUS", 1},
        {9999999, "PNEU 90/90-18", "PNEUS", 3},
        {1000001, "BICICLETA ARO 29", "BICICLETAS", 3},
        {1000001, "BICICLETA ARO 29", "KIT MONTAGEM", 3},
        {1000001, "BICICLETA ARO 29", "PECAS", 5},
        {1000001, "pneu 90/90-18", "PNEUS", 5},  // case-sensitive
        {1000001, "CAMARA DE AR 26", "CAMARAS", 3},
        {5000001, "CAMARA DE AR 26", "CAMARAS", 0.5},
        {6000001, "CAMARA DE AR 26", "CAMARAS", 1},
        {7000001, "CAMARA DE AR PNEU", "CAMARAS", 2},
        {8000001, "CAMARA DE AR 26", "CAMARAS", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommissionRate(c.code, c.name, c.classe), c.rate) << c.code << ' ' << c.name;
}

namespace {

class TableCostSheet : public testing::Test {
protected:
    void SetUp() override { BuildCalculationSheet(form); }
    void set(std::initializer_list<std::pair<const char*, long double>> values) {
        for (const auto& [field, value] : values) form[field].setNumber(value);
    }
    // Declared before the form, whose constructor takes it: members are built in this order and
    // destroyed in reverse.
    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    ProductAttributes product;
};

}  // namespace

TEST_F(TableCostSheet, ExpenseRatesByTableAndKindLockTheExpensesField) {
    // The values index the rows of rates, so both must keep the same order.
    enum Kind { Ordinary, UsedBike, Tyre, UsedBikeTube, Lubricant, Bicycle };
    // These are the columns of rates. OUTRA matches none of the known tables: a tyre then gets 17
    // instead of its own rates, and a tube marked as used bicycle falls back to 10.
    const char* const tables[] = {"NORMAL", "50000", "60000", "70000", "80000", "90000", "OUTRA"};
    const double rates[][7] = {
        {17, 13, 14, 15, 16, 17, 17},  // ordinary
        {10, 10, 10, 10, 10, 10, 10},  // used bicycle
        {15, 10, 12, 13, 13, 14, 17},  // tyre
        {15, 10, 12, 13, 13, 14, 10},  // the tube mark wins over the used bicycle
        {15, 10, 12, 13, 13, 14, 17},  // lubricant
        {15, 10, 12, 13, 13, 14, 17},  // bicycle
    };
    for (int kind = Ordinary; kind <= Bicycle; ++kind) {
        // Made anew for each kind, so no mark carries over from the kind before.
        ProductAttributes p;
        p.isUsedBike = kind == UsedBike || kind == UsedBikeTube;
        p.isTyre = kind == Tyre;
        p.isTube = kind == UsedBikeTube;
        p.isLubricant = kind == Lubricant;
        p.isBicycle = kind == Bicycle;
        for (int t = 0; t < 7; ++t)
            EXPECT_EQ(TableExpenseRate(form, p, tables[t]), rates[kind][t])
                << kind << ' ' << tables[t];
    }
    const Control& despesas = form["eDespesas"];
    EXPECT_TRUE(despesas.readOnly());
    EXPECT_FALSE(despesas.tabStop());
    EXPECT_EQ(despesas.color(), kGrey);
}

// Exit IPI 2, ICMS 18% less a credit of 5, PIS 1,65% less 0,5, COFINS 7,6%
// less 2, IRPJ 1,2%, CSLL 1,08%, factory value 50; NORMAL expenses 17%.
TEST_F(TableCostSheet, TheCostOfAPriceWithTheSheetsRates) {
    set({{"vIPI_Saida", 2},
         {"eICMS_Saida", 18},
         {"vICMS_Entrada", 5},
         {"ePIS_Saida", 1.65L},
         {"vPIS_Entrada", 0.5L},
         {"eCofins_Saida", 7.6L},
         {"vCofins_Entrada", 2},
         {"eIRPJ", 1.2L},
         {"eCSLL", 1.08L},
         {"ePREVIDENCIA", 0},
         {"eValorFabrica", 50}});
    // With CAT at 50, half the price bears the sale taxes, but the entry credits come off in full:
    // ICMS is 18 × 0,5 − 5 = 4 and COFINS 7,6 × 0,5 − 2 = 1,8. The expenses stay at 17% of the
    // whole price.
    struct Case {
        const char* what;
        long double cat, nf, pedido, price;
        const char* table;
        double cost;
    } cases[] = {
        // 50 + 17 + 1,2 + 1,08 + 2 + 13 + 1,15 + 5,6
        {"CAT 100: the whole price", 100, 40, 45, 100, "NORMAL", 91.03},
        {"the 50000 table's expenses", 100, 40, 45, 100, "50000", 87.03},
        // Half the price: 50 + 17 + 0,6 + 0,54 + 1 + 4 + 0,325 + 1,8
        {"CAT below 100, order as invoiced", 50, 40, 40, 100, "NORMAL", 75.265},
        // A share of 40 × 1,4 / 100 = 0,56: 50 + 17 + 0,672 + 0,6048 + 1,12 + 5,08 + 0,424 + 2,256
        {"CAT below 100, order above the invoice", 50, 40, 45, 100, "NORMAL", 77.1568},
        // No price, no share: 50 + 2 − 0,5 − 2
        {"a price of 0", 50, 40, 45, 0, "NORMAL", 49.5},
    };
    for (const Case& c : cases) {
        set({{"eCAT", c.cat}, {"eNF", c.nf}, {"ePedido", c.pedido}});
        const double cost = TableCost(form, product, c.table, c.price);
        EXPECT_TRUE(std::isfinite(cost)) << c.what;
        // Rates such as 1,65 have no exact binary form, so the sums are compared with a tolerance.
        EXPECT_NEAR(cost, c.cost, 1e-9) << c.what;
    }
}
