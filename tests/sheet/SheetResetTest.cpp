/*
 * Checks the resets that bring a used sheet back to its starting state. Each test first puts the
 * controls into a state that differs from the expected one, so that a reset that does nothing
 * fails. One test covers values, dates, ticks and locked rate fields; the other disables the
 * promotional tables and enables them again.
 */
#include "CalculationSheet.h"
#include "FieldLock.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PromotionalControls.h"
#include "ScriptedUi.h"
#include "SheetReset.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

struct SheetResets : testing::Test {
    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    void SetUp() override { BuildCalculationSheet(form); }
};

}  // namespace

TEST_F(SheetResets, SheetResetClearsValuesSetsSlotsAndCardRateAndUnlocksExitRates) {
    for (const char* name : {"eNF", "eICMS_Saida", "vCSLL", "VlAtual6", "vlValdor1", "eLucro"})
        form[name].setNumber(77);
    // These start at 5 because they do not all return to zero: the calculated and counter prices
    // go to 0,01 and the card rate to 12,00, while ePromoNumerica goes to 0.
    for (const char* name : {"VlCalculado2", "VlBalcao6", "ePromoNumerica", "eCartaoCredito"})
        form[name].setNumber(5);
    // Locked beforehand so that the reset has something to undo: the white colour, the tab stop
    // and the write access are checked one by one below.
    for (const char* name : {"eICMS_Saida", "ePIS_Saida", "eCofins_Saida"}) LockField(form[name]);
    form["eData"].setDate(QDate(2020, 1, 2));
    form["eECommerce"].setChecked(true);

    SheetReset(form);

    const std::pair<const char*, const char*> values[] = {
        {"eNF", "0,00"},          {"eICMS_Saida", "0,00"},     {"vCSLL", "0,0000"},
        {"VlAtual6", "0,00"},     {"vlValdor1", "0,00"},       {"eLucro", "0,00"},
        {"VlCalculado1", "0,01"}, {"VlCalculado2", "0,01"},    {"VlBalcao6", "0,01"},
        {"ePromoNumerica", "0"},  {"eCartaoCredito", "12,00"},
    };
    for (const auto& [name, text] : values) EXPECT_EQ(form[name].text(), text) << name;
    EXPECT_EQ(form["eData"].date(), QDate::currentDate());
    EXPECT_FALSE(form["eECommerce"].checked());
    for (const char* name : {"eICMS_Saida", "ePIS_Saida", "eCofins_Saida"}) {
        EXPECT_EQ(form[name].color(), kWhite) << name;
        EXPECT_TRUE(form[name].tabStop()) << name;
        EXPECT_FALSE(form[name].readOnly()) << name;
    }
}

TEST_F(SheetResets, PromotionalResetDisablesTheTablesAndEnableClearsTheWriteSwitch) {
    form["cb50000"].setChecked(true);
    PromotionalReset(form);
    EXPECT_FALSE(form["cb50000"].checked());
    // One list serves both halves: the reset must disable these controls and the enabling must
    // bring the same ones back.
    const char* const controls[] = {"cb50000", "Label84", "eVlr50",  "eQde503",  "cb60000",
                                    "eVlr602", "eQde701", "eQde704", "Label118", "eVlr90"};
    for (const char* name : controls) EXPECT_FALSE(form[name].enabled()) << name;

    ModuleFlags flags;
    // Raised first, so that finding it false afterwards is the work of PromotionalEnable and not
    // its initial value.
    flags.tableWrite = true;
    PromotionalEnable(form, flags);
    EXPECT_FALSE(flags.tableWrite);
    for (const char* name : controls) EXPECT_TRUE(form[name].enabled()) << name;
}
