/*
 * Fills the sheet's six price fields and its cost field with text and checks that reading them as
 * a price set gives the same numbers, or an error for text that is no number.
 */
#include "CalculationSheet.h"
#include "Control.h"
#include "Form.h"
#include "PriceSet.h"
#include "ScriptedUi.h"
#include "SheetPriceSet.h"

#include <gtest/gtest.h>

using namespace precifix;

TEST(PriceSet, TheSheetsOwnSetIsTheSixSlotsAndTheExitCost) {
    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    BuildCalculationSheet(form);
    const char* const fields[] = {"VlCalculado1", "VlCalculado2", "VlCalculado3",
                                  "VlCalculado4", "VlBalcao5",    "VlBalcao6"};
    // Field i shows 100 + i with a decimal comma, so slot 1 is 100.25 and slot 6 is 105.25.
    for (int i = 0; i < 6; ++i) form[fields[i]].setText(QString("%1,25").arg(100 + i));
    form["eCusto"].setText("1.234,5678");

    const PriceSet set = SheetPriceSet(form);
    for (int slot = 1; slot <= 6; ++slot) EXPECT_DOUBLE_EQ(set.price(slot), 99.25 + slot);
    EXPECT_DOUBLE_EQ(set.cost, 1234.5678);

    form["VlBalcao6"].setText("12a");
    EXPECT_THROW(SheetPriceSet(form), FieldReadError);
}
