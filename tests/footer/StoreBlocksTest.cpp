/*
 * Checks that StoreBlocks adds its blocks to a sheet, maps store codes to block numbers and copies
 * the footer into one block. Texts, numbers and enabled states are copied to cells named with the
 * block's suffix, while the margins are worked out again from the copied sales and profit.
 */
#include "CalculationSheet.h"
#include "FooterGrid.h"
#include "Form.h"
#include "ScriptedUi.h"
#include "StoreBlocks.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

TEST(StoreBlocks, CopyTakesTheFooterAndWorksOutTheBlockMargins) {
    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    BuildCalculationSheet(form);
    StoreBlocks::addTo(form);
    EXPECT_EQ(StoreBlocks::blockOf("CORVELO"), 3);
    // Zero means the store has no block of its own.
    EXPECT_EQ(StoreBlocks::blockOf("KXM-1"), 0);
    EXPECT_EQ(form["lblBloco4"].text(), "SOLIMBA GRANDE");

    form["Label12"].setText("01/12/2026");
    form["LblUltimaChegada"].setText("FORNECEDOR X");
    form["Label43"].setText("1.234");
    form["Label45"].setText("0");
    form["Label49"].setText("0");
    form["Label46"].setText("400,00");
    form["Label50"].setText("100,00");
    form["Label55"].setText("99,9");  // the footer's own margins are not copied
    form["Label90"].setText("6000001");
    form["Label84"].setEnabled(false);
    form["eVlr602"].setNumber(12.5);
    form["eQde704"].setNumber(7);
    StoreBlocks::copyFooter(form, 3);

    EXPECT_EQ(form["Label12_3"].text(), "01/12/2026");
    EXPECT_EQ(form["LblUltimaChegada_3"].text(), "FORNECEDOR X");
    EXPECT_EQ(form["Label43_3"].text(), "1.234");
    EXPECT_EQ(form["Label55_3"].text(), "0,0");  // no sales in 30 days
    EXPECT_EQ(form["Label54_3"].text(), "25,0");
    EXPECT_EQ(form["Label90_3"].text(), "6000001");
    EXPECT_FALSE(form["Label84_3"].enabled());
    EXPECT_EQ(form["eVlr602_3"].text(), "12,50");
    EXPECT_EQ(form["eQde704_3"].text(), "7");
    EXPECT_TRUE(form["eQde704_3"].readOnly());
    // Other blocks are untouched.
    EXPECT_EQ(form["Label43_2"].text(), "0");
}

}  // namespace
