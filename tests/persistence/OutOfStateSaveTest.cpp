/*
 * Checks which records a save writes once it has switched the sheet to an out-of-state sibling.
 * Both tests seed a SOLIMBAG family, load one of its codes, enter a price through price30 and
 * press F5, then compare the stored values with what the sheet shows. The outOfState flag links
 * the steps: the first save sets it, later saves leave Valdor2 alone while it stands, and focusing
 * eDataEntrada clears it.
 */
#include "SaveFixture.h"

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

class OutOfStateSave : public test::SaveFixture {
protected:
    double saved(const char* table, const char* column, qint64 code) {
        return row(table, code, "SOLIMBAG")[column].toDouble();
    }
};

}  // namespace

// A SOLIMBAG product taxed by substitution (CST 60, PIS 04 or 01): the first
// save writes the family, then brings the 50000 sibling onto the sheet with
// its out-of-state prices; saving that writes its record but no prices.
TEST_F(OutOfStateSave, TheFirstSaveBringsTheFiftyThousandSiblingsOutOfStatePrices) {
    FixtureProduct normal;
    normal.codigo = 1000011;
    normal.cstIcms = "60";
    normal.cstPis = "04";
    normal.quitara = 120;
    family("SOLIMBAG", normal, {"50"});
    open("ANA");
    load(1000011, "SOLIMBAG");
    price30("150");
    run("key F5\n");
    // The sibling keeps the last six digits and swaps the leading 1 for a 5, so 1000011 pairs with
    // 5000011.
    EXPECT_EQ(writes("SOLIMBAG"), (QStringList{"Produtos 1000011", "Calculo 1000011",
                                               "Produtos 5000011", "Calculo 5000011"}));
    EXPECT_TRUE(window->flags().outOfState);
    // The prices step by 2,40, which is 2 percent of the 120,00 in the second slot: 117,60 is 98
    // percent of it and 124,80 is 104 percent.
    EXPECT_EQ(run("print eCodigo VlCalculado1 VlCalculado2 VlCalculado3 VlCalculado4 eICMS_Saida "
                  "focus\n"),
              "eCodigo=5000011\nVlCalculado1=117,60\nVlCalculado2=120,00\nVlCalculado3=122,40\n"
              "VlCalculado4=124,80\neICMS_Saida=0,00\nfocus=VlCalculado2\n");
    EXPECT_FALSE(ui.busy());
    EXPECT_EQ(window->engine().memory().icmsSaidaLeft, 0);
    const double written = saved("Produtos", "Valdor2", 5000011);

    // Without this the list would still hold the four writes of the first save.
    forgetWrites("SOLIMBAG");
    run("click btGravar\n");
    EXPECT_EQ(writes("SOLIMBAG"), QStringList{"Calculo 5000011"});
    EXPECT_EQ(saved("Produtos", "Valdor2", 5000011), written);
    EXPECT_DOUBLE_EQ(saved("Calculo", "Vlr_30dd", 5000011), 120);
    EXPECT_EQ(run("print focus\n"), "focus=eCodigo\n");
}

TEST_F(OutOfStateSave, AfterTheFirstSaveNoPricesAreWrittenUntilTheEntryDateIsEntered) {
    FixtureProduct normal;
    normal.codigo = 1000012;
    // The list is empty here, where the test above passes "50", and the first save sets outOfState
    // all the same.
    family("SOLIMBAG", normal, {});
    open("ANA");
    load(1000012, "SOLIMBAG");
    price30("150");
    run("key F5\n");
    EXPECT_TRUE(window->flags().outOfState);
    EXPECT_DOUBLE_EQ(saved("Produtos", "Valdor2", 1000012), 150);

    load(1000012);
    price30("160");
    run("key F5\n");
    // Reloading the code does not clear the flag, so 160 reaches Vlr_30dd while Valdor2 keeps the
    // 150 of the first save.
    EXPECT_DOUBLE_EQ(saved("Produtos", "Valdor2", 1000012), 150);
    EXPECT_DOUBLE_EQ(saved("Calculo", "Vlr_30dd", 1000012), 160);

    load(1000012);
    run("focus eDataEntrada\n");
    EXPECT_FALSE(window->flags().outOfState);
    price30("170");
    run("key F5\n");
    EXPECT_DOUBLE_EQ(saved("Produtos", "Valdor2", 1000012), 170);
}
