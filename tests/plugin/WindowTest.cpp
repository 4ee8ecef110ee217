/*
 * Runs the calculation window through scripted keys, clicks and picks, and compares focus, field
 * texts, control states and boxes with what is expected. The window starts on the VALDOR store for
 * MARIA, who has no save right; tests that need the right open it again for ANA. Much of the
 * behaviour hangs on focus and activation: entering the code field clears the sheet, and closing a
 * dialog activates the window, which reads the rights again. Some tests also set flags or replace
 * handlers on the window object before the script runs.
 */
#include "CalculationSheet.h"
#include "FieldLock.h"
#include "Keys.h"
#include "StoreRegistry.h"
#include "WindowFixture.h"

using namespace precifix;
using precifix::test::WindowFixture;

namespace {

// Adds nothing to the fixture; it gives these tests their suite name.
class Window : public WindowFixture {};

}  // namespace

TEST_F(Window, StartsOnTheHeadStoreWithTheFocusInTheCodeAndTheGroupCentred) {
    // The labels must start empty, with no leftover design text. Printing them in the same script
    // as the focus shows the state before any key has been pressed.
    EXPECT_EQ(run("print eLojas focus FCaption Label1 Label8 lblCodigo\n"),
              "eLojas=VALDOR\nfocus=eCodigo\nFCaption=Cálculo de Preços\nLabel1=\nLabel8=\n"
              "lblCodigo=\n");
    EXPECT_EQ(form().caption(), "Cálculo de Preços");
    EXPECT_EQ(window->currentStoreCode(), "VALDOR");
    EXPECT_EQ(window->workingDatabasePath(), path("valdor.fdb"));
    EXPECT_TRUE(window->AIBOrvek().connected());
    // 970 div 2 - 962 div 2, integer halves.
    EXPECT_EQ((*this)["Grupo"].left(), 485 - 481);
    EXPECT_EQ((*this)["panCompras"].geometry().topLeft(), QPoint(7, 2));
    EXPECT_TRUE((*this)["eCodigo"].rightToLeft());
    EXPECT_FALSE((*this)["cb50000"].enabled());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Window, ADotTypedIntoAMoneyFieldIsADecimalComma) {
    // Both ways of entering text are covered: a whole value typed at once and single keys added to
    // a field that already holds 3.
    EXPECT_EQ(run("type eNF 12.5\n"
                  "focus VlCalculado2\n"
                  "type VlCalculado2 3\n"
                  "key .\n"
                  "key 7\n"
                  "print eNF VlCalculado2\n"),
              "eNF=12,5\nVlCalculado2=3,7\n");
}

// FormKeyDown moves the focus one tab stop back on Backspace and lets the key
// go on to the field; the field's own handler then sees the focus already
// gone and only swallows the character. So one Backspace is one step back,
// and the field left keeps its text.
TEST_F(Window, EnterMovesOnAndBackspaceMovesBackOneTabStop) {
    open("ANA");  // who may type into the promotion flags
    struct Case {
        const char* from;
        const char* text;
        const char* key;
        const char* to;
        const char* shown;  // the field left shows its value in its format
    } cases[] = {
        {"eNF", "45", "Enter", "ePedido", "45,00"},
        // the amount beside it is no tab stop
        {"eIPI_Entrada", "45", "Enter", "eSubstituicao", "45,00"},
        {"eSubstituicao", "45", "Backspace", "eIPI_Entrada", "45,00"},
        {"VlCalculado3", "45", "Backspace", "VlCalculado2", "45,00"},
        {"ePromoComissao", "45", "Enter", "ePromoNumerica", "45"},
        {"ePromoNumerica", "45", "Backspace", "ePromoComissao", "45"},
        // eData itself is no place to stay: entering it loads the product.
        {"eDataEntrada", "01/02/2024", "Enter", "eNF", "01/02/2024"},
    };
    // The text goes in first and the field is focused again before the key, so the step starts
    // from that field whatever the typing did to the focus. The field is printed after the focus
    // has left it, hence 45,00 for the money fields and a bare 45 for the promotion fields.
    for (const Case& c : cases) {
        const QString script =
            QString("type %1 %2\nfocus %1\nkey %3\nprint focus %1\n").arg(c.from, c.text, c.key);
        EXPECT_EQ(run(script), QString("focus=%1\n%2=%3\n").arg(c.to, c.from, c.shown)) << c.from;
    }
}

TEST_F(Window, EscReturnsToTheCodeFromAnyField) {
    // The list mixes money, flag, date, combo and check box controls, since Esc has to work
    // whichever kind holds the focus.
    for (const char* field : {"eNF", "VlBalcao6", "ePromoComissao", "eDataEntrada", "eLojas",
                              "eDtDolarPago", "chFora"}) {
        EXPECT_EQ(run(QString("focus %1\nkey Esc\nprint focus\n").arg(field)), "focus=eCodigo\n")
            << field;
    }
}

TEST_F(Window, WithoutTheSaveRightTheSaveButtonsStayHiddenAndF5F6DoNothing) {
    int saves = 0;
    // Counters stand in for the real save and repeat, so the test sees whether the keys reach them
    // without anything being written.
    window->saveCalculation = [&] { ++saves; };
    int repeats = 0;
    (*this)["btRepetir"].onClick = [&] { ++repeats; };
    // A changed sheet removes the other reason for F5 to do nothing; only the missing right is
    // left to stop it.
    window->flags().sheetChanged = true;
    window->flags().automaticRun = true;
    // Entering the code field at start-up disables them until a product is loaded.
    EXPECT_EQ(run("state btGravar btRepetir Button5\nfocus eNF\nkey F5\nkey F6\n"),
              "btGravar enabled=0 readonly=0 visible=0 tabstop=1 color=#FFFFFF "
              "fontcolor=#000000\n"
              "btRepetir enabled=0 readonly=0 visible=0 tabstop=1 color=#FFFFFF "
              "fontcolor=#000000\n"
              "Button5 enabled=1 readonly=0 visible=0 tabstop=1 color=#FFFFFF "
              "fontcolor=#000000\n");
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(repeats, 0);
    // F5 ends the automatic run even for a user who may not save.
    EXPECT_FALSE(window->flags().automaticRun);
}

TEST_F(Window, CalculatedToggleAndFooterMarginsThroughClicks) {
    // The click turns the box off, so it was checked to begin with. It also sends the focus to the
    // code field, which disables btCalcular and btGravar.
    EXPECT_EQ(run("focus eNF\nclick chCalculado\nprint chCalculado focus\n"
                  "state btCalcular\n"),
              "chCalculado=unchecked\nfocus=eCodigo\n"
              // Disabled by entering the code field, until a product is loaded.
              "btCalcular enabled=0 readonly=0 visible=1 tabstop=1 color=#FFFFFF "
              "fontcolor=#000000\n");
    EXPECT_FALSE((*this)["btGravar"].enabled());
    (*this)["Label45"].setText("200");
    (*this)["Label49"].setText("50");
    // While Label46 and Label47 are empty the margins stay at 0,0 although the amounts are set.
    // Once both hold 1, 50 out of 200 gives 25,0.
    EXPECT_EQ(run("click Grupo\nprint Label55 Label54\n"), "Label55=0,0\nLabel54=0,0\n");
    for (const char* sales : {"Label46", "Label47"}) (*this)[sales].setText("1");
    EXPECT_EQ(run("click Grupo\nprint Label55\n"), "Label55=25,0\n");
}

TEST_F(Window, EnteringTheEntryDateRemembersTheEntryRatesAndClearsOutOfState) {
    // Set beforehand, so that the last check shows the flag being cleared and not merely its
    // initial value.
    window->flags().outOfState = true;
    run("type ePIS_Entrada 1,65\ntype eCofins_Entrada 7,6\ntype eSubstituicao 30\n"
        "focus eDataEntrada\n");
    // The comma text has to arrive as a number: 1,65 is remembered as 1.65.
    EXPECT_DOUBLE_EQ(window->engine().memory().pisEntered, 1.65);
    EXPECT_DOUBLE_EQ(window->engine().memory().cofinsEntered, 7.6);
    EXPECT_DOUBLE_EQ(window->engine().memory().substituicao.entered, 30);
    EXPECT_FALSE(window->flags().outOfState);
}

TEST_F(Window, LogWindowClosesWithOkAndWithEscapeAndTheWindowGoesOn) {
    for (const char* close : {"click Button1", "key Esc"}) {
        // The main window and the log window both have a Button1 and a Label1. While the dialog is
        // open its controls are found first, so the second Button1 is its OK button; after
        // closing, Label1 is the empty label of the main window again and the focus is back in
        // eNF.
        const QString script = QString(
                                   "focus eNF\n"
                                   "click Button1\n"
                                   "print Label1 focus\n"
                                   "%1\n"
                                   "print Label1 focus\n")
                                   .arg(close);
        EXPECT_EQ(run(script), "Label1=23 de abril de 2015\nfocus=Button1\nLabel1=\nfocus=eNF\n")
            << close;
        EXPECT_EQ(status, 0);
    }
}

TEST_F(Window, ScriptErrorsStopTheScriptWithStatusTwo) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"# a comment\n\nclick eNada\nprint focus\n", "line 3: unknown control 'eNada'"},
        {"jump eNF\n", "line 1: unknown verb 'jump'"},
        {"key F12\n",
         "line 1: unknown key 'F12': Enter, Esc, Backspace, Tab, F5, F6 or one "
         "character"},
        {"select eLojas LOJA9\n", "line 1: 'eLojas' has no item 'LOJA9'"},
        {"print\n", "line 1: print needs a control name"},
    };
    for (const Case& c : cases) {
        // The message is read from the driver; the script's own output carries no trace of the
        // error.
        EXPECT_EQ(run(c.script), "") << c.script;
        EXPECT_EQ(status, 2) << c.script;
        EXPECT_EQ(driver.error(), c.error);
    }
}

TEST_F(Window, WithTheSaveRightF5SavesOnlyAChangedSheetAndF6RunsRepeat) {
    open("ANA");
    int saves = 0;
    window->saveCalculation = [&] { ++saves; };
    int repeats = 0;
    (*this)["btRepetir"].onClick = [&] { ++repeats; };
    for (const char* name : {"btGravar", "btRepetir", "Button5"})
        EXPECT_TRUE((*this)[name].visible()) << name;
    // Establishes that the right alone is not enough: an unchanged sheet is not saved.
    run("focus eNF\nkey F5\n");
    EXPECT_EQ(saves, 0);  // nothing was changed since the sheet was cleared
    window->flags().sheetChanged = true;
    run("key F5\nkey F6\n");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(repeats, 1);
    // Checking the right uses the support database, so the connection must be back on the working
    // store afterwards.
    EXPECT_TRUE(window->AIBOrvek().connected());
    EXPECT_EQ(window->AIBOrvek().databaseName(), path("valdor.fdb"));
}

TEST_F(Window, AnUnreadableSupportDatabaseIsReportedAndLeavesTheSaveHidden) {
    open("ANA");
    // The file changes while the window is open. ANA's rights are already loaded, and the missing
    // database is only noticed at the next activation.
    writeDbConfig(path("falta.fdb"));
    // Opening and closing the log window activates the main window again and so triggers the check
    // of the rights.
    const QString out = run("click Button1\nclick Button1\nprint focus\n");
    EXPECT_TRUE(out.startsWith("box info \"Informação\" \"")) << out.toStdString();
    EXPECT_TRUE(out.contains("falta.fdb"));
    EXPECT_TRUE(out.contains("Para mais informações fale com o Administrador do Sistema"));
    for (const char* name : {"btGravar", "btRepetir", "Button5"})
        EXPECT_FALSE((*this)[name].visible()) << name;
    // The sheet counts as changed, so the lost right is the only thing that can hold F5 back.
    window->flags().sheetChanged = true;
    int saves = 0;
    window->saveCalculation = [&] { ++saves; };
    run("key F5\n");
    EXPECT_EQ(saves, 0);
    // The check switched back to the working database all the same.
    EXPECT_EQ(window->AIBOrvek().databaseName(), path("valdor.fdb"));
    EXPECT_TRUE(window->AIBOrvek().connected());
    // The failure is logged as well as shown.
    EXPECT_TRUE(QFile::exists(path("OrvekError.log")));
}

TEST_F(Window, PickingAStoreSwitchesTheConnectionAndReturnsToTheCode) {
    // The focus is moved to eNF first; otherwise its return to the code field could not be seen.
    EXPECT_EQ(run("focus eNF\nselect eLojas RUVEX\nprint eLojas focus\n"),
              "eLojas=RUVEX\nfocus=eCodigo\n");
    EXPECT_EQ(window->currentStoreCode(), "RUVEX");
    EXPECT_EQ(window->AIBOrvek().databaseName(), path("ruvex.fdb"));
    EXPECT_TRUE(window->AIBOrvek().connected());
}

TEST_F(Window, ClosingADialogAfterAStorePickKeepsTheConnectionOnThatStore) {
    // Closing the dialog rereads the rights through the support database. The return trip must
    // lead to the store just picked, not to the one the window was opened on.
    run("select eLojas RUVEX\nclick Button1\nkey Esc\n");
    EXPECT_EQ(window->AIBOrvek().databaseName(), path("ruvex.fdb"));
    EXPECT_TRUE(window->AIBOrvek().connected());
    EXPECT_EQ(window->workingDatabasePath(), path("ruvex.fdb"));
}

TEST_F(Window, ClosingTheWindowDisconnects) {
    // This closes the form but keeps the window object, so its connection can still be asked for
    // its state.
    form().close();
    EXPECT_FALSE(window->AIBOrvek().connected());
}

TEST_F(Window, ClosingADialogActivatesTheWindowAgainAndRereadsTheRights) {
    // Fixes the starting point: MARIA is not yet in the list, so the button that appears later is
    // due to the update.
    EXPECT_FALSE((*this)["btGravar"].visible());
    db::Database support;
    // A connection of its own changes the list behind the window's back, and is closed before the
    // window reads it.
    support.setDatabaseName(path("suporte.fdb"));
    support.setCredentials("SYSDBA", "");
    support.connect();
    support.execute("UPDATE Propriedade SET Valor = 'ANA;MARIA' WHERE ID = 1");
    support.disconnect();
    run("click Button1\nkey Esc\n");
    EXPECT_TRUE((*this)["btGravar"].visible());
}

TEST_F(Window, DollarDateTurnsTodayOnlyAfterItsQuoteChanged) {
    // Both quote fields are entered and left, but only eDolarPago gets a new value. Its date
    // becomes today's, while the other keeps the date typed, because a visit without a change does
    // not count.
    EXPECT_EQ(run("type eDtDolarPago 15/03/2024\n"
                  "type eDtDolarCalculado 15/03/2024\n"
                  "focus eDolarPago\n"
                  "type eDolarPago 5.4\n"
                  "focus eDtDolarPago\n"
                  "focus eDolarCalculado\n"
                  "focus eDtDolarCalculado\n"
                  "print eDtDolarPago eDtDolarCalculado\n"),
              QString("eDtDolarPago=%1\neDtDolarCalculado=15/03/2024\n")
                  .arg(QDate::currentDate().toString("dd/MM/yyyy")));
    // The text fits the pattern, but February has no 31st day. The script stops with status 2
    // instead of storing a shifted date.
    run("type eDtDolarPago 31/02/2024\n");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(driver.error(), "line 1: '31/02/2024' is no date dd/mm/yyyy");
}

TEST(CalculationWindow, TheStoreComboListsTheRegistrysStoresInOrder) {
    // The lists are equal only if the order matches too, and the combo's order is part of what is
    // checked.
    EXPECT_EQ(StoreCodes(), StoreRegistry::StoreCodes());
}

TEST_F(Window, EnteringTheCodeClearsTheSheetForTheNextProduct) {
    // An out-of-state product locks its exit ICMS; the next one starts unlocked.
    LockField((*this)["eICMS_Saida"]);
    // The cleared values are not all zero: the credit card rate returns to 12,00 and the price
    // slots to 0,01. The lock on eICMS_Saida must be gone as well, shown by readonly=0.
    EXPECT_EQ(run("focus VlCalculado2\ntype VlCalculado2 45,90\n"
                  "type eNF 123\ntype eCartaoCredito 3,5\n"
                  "focus eCodigo\n"
                  "print eNF eCartaoCredito VlCalculado1 VlCalculado2 VlBalcao6 ePromoNumerica\n"
                  "state eICMS_Saida\n"),
              "eNF=0,00\neCartaoCredito=12,00\nVlCalculado1=0,01\nVlCalculado2=0,01\n"
              "VlBalcao6=0,01\nePromoNumerica=0\n"
              "eICMS_Saida enabled=1 readonly=0 visible=1 tabstop=1 color=#FFFFFF "
              "fontcolor=#000000\n");
    // The typing marked the sheet as changed; after clearing, F5 must find nothing to save.
    EXPECT_FALSE(window->flags().sheetChanged);
}

TEST_F(Window, TheEngineAsksThroughTheWindowBoxesUntilTheAutomaticRunAnswersUnattended) {
    // Set directly, so the rule has a price to work from without a product being loaded from the
    // database.
    window->product().preco1NR = 100;  // the rule's 30-day price is 94
    // 90,00 lies below the rule's 94, so leaving the slot with Tab raises the question.
    const QString offTheRule =
        "type eCodigo 7000500\nfocus VlCalculado2\ntype VlCalculado2 90,00\nkey Tab\n"
        "print focus VlCalculado1 VlCalculado2\n";
    const QString question = QString::fromUtf8(
        "box question \"Confirmação\" \"Valor fora da regra, deseja continuar?\"\n");
    // Answering no discards the typed 90,00 and puts other prices in both slots.
    EXPECT_EQ(run("answer no\n" + offTheRule),
              question + "focus=VlCalculado1\nVlCalculado1=93,00\nVlCalculado2=93,93\n");

    window->setAutomaticRun(true);
    EXPECT_TRUE(window->flags().automaticRun);
    // Unattended, the cash slot is not focused either: Tab goes on to the next slot.
    EXPECT_EQ(run(offTheRule), "focus=VlCalculado3\nVlCalculado1=89,10\nVlCalculado2=90,00\n");
    // A store without a rule is still reported during the run.
    ui.clearBoxes();
    Control& lojas = (*this)["eLojas"];
    const QStringList stores = lojas.items();
    // The combo is filled with a name that has no rule, and the real list is kept aside to be put
    // back.
    lojas.setItems({"NENHUMA"});
    lojas.setItemIndex(0);
    // Calling the engine directly leaves the sheet and focus alone, so the single box can only
    // come from the unknown store.
    window->engine().RunCalculation();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, "info");
    EXPECT_EQ(ui.boxes()[0].text, EngineDecisions::kUnknownStore);

    // F5 ends the run: the window asks again.
    lojas.setItems(stores);
    lojas.setItemIndex(0);
    run("key F5\n");
    EXPECT_FALSE(window->flags().automaticRun);
    // The prices match those of the unattended run, but the question is back and the focus lands
    // on the cash slot.
    EXPECT_EQ(run("answer yes\n" + offTheRule),
              question + "focus=VlCalculado1\nVlCalculado1=89,10\nVlCalculado2=90,00\n");
}
