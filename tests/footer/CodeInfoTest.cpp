/*
 * Checks how ShowCodeInfo spreads one product record over the calculation sheet. The code's range
 * picks the row, the record's prices and quantities fill its cells, and the flag passed last sets
 * the row's tick. A normal code shows its stock and ticks nothing.
 */
#include "CalculationSheet.h"
#include "CodeInfo.h"
#include "Form.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

class CodeInfoTest : public ::testing::Test {
protected:
    // The members are ready when this body runs; ui is declared before form because form is
    // constructed from it.
    CodeInfoTest() { BuildCalculationSheet(form); }
    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
};

TEST_F(CodeInfoTest, NormalProductShowsTheCurrentStock) {
    ShowCodeInfo(form, {1000001, {}, {}, 12345}, false);
    EXPECT_EQ(form["Label15"].text(), "12.345");
    EXPECT_FALSE(form["cb50000"].checked());
}

TEST_F(CodeInfoTest, PromotionalCodesFillTheirRowEnabledExactlyWhenListed) {
    ShowCodeInfo(form, {5000001, {10, 20, 30, 40}, {1, 2, 3, 4}, 0}, true);
    EXPECT_TRUE(form["cb50000"].checked());
    EXPECT_EQ(form["Label84"].text(), "5000001");
    // The 50000 row shows the second price here, 20 of {10, 20, 30, 40}, while the 60000 row below
    // puts the first in eVlr60 and the second in eVlr602.
    EXPECT_EQ(form["eVlr50"].text(), "20,00");
    EXPECT_EQ(form["eQde503"].text(), "3");
    EXPECT_TRUE(form["Label84"].enabled());
    EXPECT_TRUE(form["eQde501"].enabled());

    ShowCodeInfo(form, {6000001, {11, 22, 33, 44}, {5, 6, 7, 8}, 0}, false);
    EXPECT_FALSE(form["cb60000"].checked());
    EXPECT_EQ(form["eVlr60"].text(), "11,00");
    EXPECT_EQ(form["eVlr602"].text(), "22,00");
    EXPECT_EQ(form["eQde60"].text(), "5");
    EXPECT_FALSE(form["eVlr60"].enabled());
    EXPECT_TRUE(form["Label90"].enabled());  // the 60000 link stays as it is

    ShowCodeInfo(form, {99999999, {9, 8, 7, 6}, {}, 0}, true);
    EXPECT_EQ(form["Label121"].text(), "99999999");
    EXPECT_EQ(form["eVlr90"].text(), "9,00");
}

TEST_F(CodeInfoTest, TwoCodesInOneRangeTheLastWins) {
    ShowCodeInfo(form, {7000001, {1, 2, 3, 4}, {1, 1, 1, 1}, 0}, true);
    // The row holds one code, so this call replaces the code, prices, tick and enabled state left
    // by 7000001.
    ShowCodeInfo(form, {7000002, {5, 6, 7, 8}, {2, 2, 2, 2}, 0}, false);
    EXPECT_EQ(form["Label106"].text(), "7000002");
    EXPECT_EQ(form["eVlr70"].text(), "6,00");
    EXPECT_EQ(form["eQde704"].text(), "2");
    EXPECT_FALSE(form["cb70000"].checked());
    EXPECT_FALSE(form["Label106"].enabled());
}

}  // namespace
