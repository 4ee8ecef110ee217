/*
 * Checks where ShowFamilyPrices puts a family code and which of its four prices it shows,
 * depending on the code's range and on whether the sale is out of state.
 */
#include "CalculationSheet.h"
#include "FamilyPrices.h"
#include "Form.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

TEST(FamilyPrices, OutOfStateAndStoreColumnsByRange) {
    // The prices are {1, 2, 3, 4}, so the expected text tells which one was taken. For 50000, out
    // of state takes the first and in state the second; for 60000 it is the reverse, and the field
    // changes as well.
    struct Case {
        qint64 code;
        bool outOfState;
        const char* link;
        const char* field;
        const char* value;
    } cases[] = {
        {5000001, true, "Label84", "eVlr50", "1,00"},
        {5000001, false, "Label84", "eVlr50", "2,00"},
        {6000001, true, "Label90", "eVlr602", "2,00"},
        {6000001, false, "Label90", "eVlr60", "1,00"},
        {7000001, false, "Label106", "eVlr70", "1,00"},
        {8000001, true, "Label118", "eVlr80", "1,00"},
        {9000001, false, "Label121", "eVlr90", "1,00"},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        Form form("TFormPrincipal", ui);
        BuildCalculationSheet(form);
        ShowFamilyPrices(form, {c.code, {1, 2, 3, 4}}, c.outOfState);
        EXPECT_EQ(form[c.link].text(), QString::number(c.code));
        EXPECT_EQ(form[c.field].text(), c.value) << c.code << " " << c.outOfState;
    }
}

TEST(FamilyPrices, NormalCodeChangesNothing) {
    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    BuildCalculationSheet(form);
    ShowFamilyPrices(form, {1000001, {1, 2, 3, 4}}, true);
    // These are the texts a newly built sheet starts with, so a normal code must leave them alone.
    EXPECT_EQ(form["Label84"].text(), "0000000");
    EXPECT_EQ(form["eVlr50"].text(), "0,00");
}

}  // namespace
