/*
 * Drives the sheet's event handlers through a scripted form, by typing, pressing keys, clicking
 * and moving the focus, and checks the state of the controls afterwards. The fixture builds the
 * sheet and binds its key and toggle handlers before each test. The dollar quote and price field
 * handlers are bound only in the tests that use them, and the price field test hands in a counter
 * in place of a calculation.
 */
#include "CalculationSheet.h"
#include "DollarQuotes.h"
#include "Form.h"
#include "Keys.h"
#include "ModuleFlags.h"
#include "PriceFieldsExit.h"
#include "ScriptedUi.h"
#include "SheetKeys.h"
#include "SheetToggles.h"
#include "ShowProgress.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

struct SheetHandlers : testing::Test {
    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    void SetUp() override {
        BuildCalculationSheet(form);
        BindSheetKeys(form);
        BindSheetToggles(form);
    }
};

}  // namespace

TEST_F(SheetHandlers, CommonKeyHandlerTurnsADotIntoACommaButNotInTheCommissionField) {
    form.type(form["VlCalculado2"], "1.5");
    EXPECT_EQ(form["VlCalculado2"].text(), "1,5");
    form.type(form["eEstoqueMinimo"], "3.");
    EXPECT_EQ(form["eEstoqueMinimo"].text(), "3");  // integer fields take no comma
    QChar dot = u'.';
    // Called directly, because the handler changes the character through its reference: a dot that
    // comes back unchanged shows that this field is left out of the conversion.
    ePromoComissaoKeyPress(form["ePromoComissao"], dot);
    EXPECT_EQ(dot, u'.');
}

TEST_F(SheetHandlers, EnterMovesToTheNextTabStopWithoutThePreview) {
    form.setFocus("eIPI_Entrada");
    form.pressKey(Key::Return, KeyChar::Return);
    EXPECT_EQ(form.focused()->name(), "eSubstituicao");  // skips the amount vIPI_Entrada
    // Backspace in a field that was only just entered goes back one stop instead of editing.
    form.pressKey(Key::Back, KeyChar::Back);
    EXPECT_EQ(form.focused()->name(), "eIPI_Entrada");
    EXPECT_EQ(form["eSubstituicao"].text(), "0,00");  // the Backspace deleted nothing
}

TEST_F(SheetHandlers, CalculatedToggleSwapsCalculateButtonAndSaveButtons) {
    form.setFocus("eNF");
    // The box is ticked once the sheet is built, so this first click unticks it and the second one
    // restores the saving state.
    form.click(form["chCalculado"]);
    EXPECT_FALSE(form["chCalculado"].checked());
    EXPECT_TRUE(form["btCalcular"].visible());
    for (const char* name : {"btGravar", "btRepetir", "Button5"})
        EXPECT_FALSE(form[name].enabled()) << name;
    EXPECT_EQ(form.focused()->name(), "eCodigo");

    form.click(form["chCalculado"]);
    EXPECT_FALSE(form["btCalcular"].visible());
    for (const char* name : {"btGravar", "btRepetir", "Button5"})
        EXPECT_TRUE(form[name].enabled()) << name;
}

TEST_F(SheetHandlers, HistoryAndPackagingPanelsOpenAndClose) {
    form.click(form["Button2"]);
    EXPECT_TRUE(form["Panel2"].visible());
    EXPECT_EQ(form["Panel2"].left(), 32);
    EXPECT_EQ(form.focused()->name(), "Button8");
    form.click(form["Button8"]);
    EXPECT_FALSE(form["Panel2"].visible());

    // Shown by hand, since only the closing by Button6 is checked here.
    form["panEmbalagem"].setVisible(true);
    form.setFocus("eEmbalagem");
    form.click(form["Button6"]);
    EXPECT_FALSE(form["panEmbalagem"].visible());
    EXPECT_EQ(form.focused()->name(), "VlCalculado2");
}

TEST_F(SheetHandlers, DollarDateBecomesTodayOnlyWhenItsQuoteWasChanged) {
    DollarQuotes quotes(form);
    quotes.bind();
    const QDate loaded(2024, 3, 15);
    struct Case {
        const char* quote;
        const char* date;
        const char* typed;  // nullptr: the quote is entered and left unchanged
        QDate expected;
    } cases[] = {
        {"eDolarNegociado", "eDtDolarNegociado", "5,25", QDate::currentDate()},
        {"eDolarPago", "eDtDolarPago", nullptr, loaded},
        {"eDolarRecalculado", "eDtDolarRecalculado", "0", loaded},  // same number
    };
    for (const Case& c : cases) {
        form[c.quote].setNumber(0);
        form[c.date].setDate(loaded);
        form.setFocus(c.quote);
        // Typing 5,25 over a quote of 0 changes the number, while typing 0 over it does not, so
        // only the first case may move the date from 15 March 2024 to today.
        if (c.typed) form.type(form[c.quote], c.typed);
        // Moving the focus to the date makes the quote field lose it, which is when the old and
        // new quotes can be compared.
        form.setFocus(c.date);
        EXPECT_EQ(form[c.date].date(), c.expected) << c.quote;
    }
}

TEST_F(SheetHandlers, PriceFieldExitMarksTheSheetChangedAndCalculatesOnlyWhenTicked) {
    ModuleFlags flags;
    int runs = 0;
    // The callback only counts, so the test sees how often an exit asks for a calculation without
    // running one.
    BindPriceFieldsExit(form, flags, [&] { ++runs; });
    form.setFocus("vlValdor3");
    form.setFocus("eNF");
    EXPECT_TRUE(flags.sheetChanged);
    EXPECT_EQ(runs, 1);
    form["chCalculado"].setChecked(false);
    // A second exit with the box unticked must leave the count at 1.
    form.setFocus("vlrFora4");
    form.setFocus("eNF");
    EXPECT_EQ(runs, 1);
}

TEST_F(SheetHandlers, ShowProgressShowsTheBannerAtTheLeft) {
    ShowProgress(form, "Obtendo informações do produto");
    EXPECT_TRUE(form["Panel1"].visible());
    EXPECT_EQ(form["Panel1"].left(), 5);
    EXPECT_EQ(form["Panel1"].text(), "Obtendo informações do produto");
}
