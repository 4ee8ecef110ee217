/*
 * Checks the footer's reset and its margin calculation on the cells alone, with no database. Each
 * test gets a fresh calculation sheet on a scripted user interface, fills some cells, calls one
 * routine on the form and reads the cell texts back, which use a decimal comma and a point for
 * thousands.
 */
#include "CalculationSheet.h"
#include "FooterMargins.h"
#include "FooterReset.h"
#include "Form.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

struct FooterCells : testing::Test {
    // Declared before form, which is built on it.
    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    void SetUp() override { BuildCalculationSheet(form); }
};

}  // namespace

// The table boxes are shown unticked: a reset removes no promotional row,
// whatever the table-write switch says, so none of their handlers runs.
TEST_F(FooterCells, FooterResetEmptiesArrivalZeroesGridAndUnticksTablesWritingNothing) {
    form["Label12"].setText("01/02/2024");
    form["Label15"].setText("12");
    form["Label55"].setText("33,3");
    form["Label24"].setText("4");
    form["eVlr602"].setNumber(9.5);
    form["eQde704"].setNumber(3);
    form["Label106"].setText("7000001");
    int clicks = 0;
    form["cb70000"].setChecked(true);
    form["cb70000"].onClick = [&] { ++clicks; };

    FooterReset(form);

    EXPECT_EQ(form["Label12"].text(), "");
    EXPECT_EQ(form["Label15"].text(), "");
    EXPECT_EQ(form["Label55"].text(), "0");
    EXPECT_EQ(form["Label24"].text(), "0");
    EXPECT_EQ(form["eVlr602"].text(), "0,00");
    EXPECT_EQ(form["eQde704"].text(), "0");
    EXPECT_EQ(form["Label106"].text(), "");
    EXPECT_FALSE(form["cb70000"].checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(FooterCells, FooterMarginsAreValueOverSalesOrAllZeroWhenASalesCellIsZero) {
    auto fill = [&](const char* s45, const char* s46, const char* s47) {
        form["Label45"].setText(s45);
        form["Label46"].setText(s46);
        form["Label47"].setText(s47);
        form["Label49"].setText("1.234,50");
        form["Label50"].setText("10");
        form["Label51"].setText("2");
    };
    // Each margin is a percentage: 1.234,50 of 2.469 is 50,0, 10 of 3 is 333,3 and 2 of 8 is 25,0.
    fill("2.469", "3", "8");
    AIBOrvekAfterConnect(form);
    EXPECT_EQ(form["Label55"].text(), "50,0");
    EXPECT_EQ(form["Label54"].text(), "333,3");
    EXPECT_EQ(form["Label52"].text(), "25,0");

    // Only the third sales cell is zero, yet the two margins that could still be worked out must
    // read 0,0 as well.
    fill("2.469", "3", "0");
    AIBOrvekAfterConnect(form);
    for (const char* name : {"Label55", "Label54", "Label52"})
        EXPECT_EQ(form[name].text(), "0,0") << name;
}
