/*
 * Checks when the engine runs and what it refuses to calculate, then how two fields refill
 * themselves when the focus reaches them. The tests plant a known value in a result field and look
 * whether it survives: if it does, no calculation got that far. The fixture starts on VALDOR with
 * a valid code and a price of 100,00.
 */
#include "EngineFixture.h"

using namespace precifix;

TEST_F(EngineTest, UnknownStoreShowsTheMessageAndComputesNothing) {
    put("eNF", "100,00");
    put("eCusto", "1,00");
    // The store name must match exactly: lower case, a trailing space and no selection at all are
    // each unknown.
    form["eLojas"].setItems({"valdor", "VALDOR "});
    for (int item : {0, 1, -1}) {
        ui.clearBoxes();
        form["eLojas"].setItemIndex(item);
        engine.RunCalculation();
        ASSERT_EQ(ui.boxes().size(), 1u) << item;
        EXPECT_EQ(ui.boxes()[0].kind, "info");
        EXPECT_EQ(ui.boxes()[0].text,
                  QString::fromUtf8("Não foi definido cálculos para essa loja.... ") + QChar('\r') +
                      "Favor entrar em contato com TI");
        EXPECT_EQ(text("eCusto"), "1,00");
    }
}

TEST_F(EngineTest, NoProductCodeComputesAndShowsNothing) {
    put("eNF", "100,00");
    put("eCusto", "1,00");
    // With no store selected, a run that got past the code check would show the unknown-store box,
    // so the empty box list below proves that the code is checked first.
    form["eLojas"].setItemIndex(-1);
    for (const char* code : {"0", "", "abc", "-5", "12x"}) {
        put("eCodigo", code);
        flags.sheetChanged = false;
        typeAndLeave("eNF", "90");
        EXPECT_TRUE(flags.sheetChanged) << code;
        EXPECT_EQ(text("eCusto"), "1,00") << code;
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(EngineTest, LeavingACostFieldMarksTheSheetAndRuns) {
    const char* const runs[] = {"eNF",           "eDolarEntrada",
                                "ePedido",       "eDolarEntradaCalculado",
                                "eIPI_Entrada",  "eSubstituicao",
                                "eICMS_Entrada", "eICMS_Saida",
                                "ePIS_Entrada",  "eCofins_Entrada",
                                "eFrete",        "eValorFabrica",
                                "eFilial",       "eCAT",
                                "ePIS_Saida",    "eCofins_Saida",
                                "ePREVIDENCIA",  "eCusto",
                                "eLucro",        "VlCalculado2"};
    for (const char* name : runs) {
        form.setFocus(name);
        // Planted after the field is entered, because entering can start a run too, as it does for
        // eFrete. Only leaving the field can then bring back 1,8 percent of 100,00.
        put("vIRPJ", "9,9999");
        flags.sheetChanged = false;
        form.setFocus("eQuantMaxima");
        EXPECT_TRUE(flags.sheetChanged) << name;
        EXPECT_EQ(text("vIRPJ"), "1,8000") << name;
    }
    // Leaving the income taxes does not run; the button runs without marking.
    for (const char* name : {"eIRPJ", "eCSLL"}) {
        form.setFocus(name);
        put("vIRPJ", "9,9999");
        flags.sheetChanged = false;
        form.setFocus("eQuantMaxima");
        EXPECT_FALSE(flags.sheetChanged) << name;
        EXPECT_EQ(text("vIRPJ"), "9,9999") << name;
    }
    form.click(form["btCalcular"]);
    EXPECT_EQ(text("vIRPJ"), "1,8000");
    EXPECT_FALSE(flags.sheetChanged);
}

TEST_F(EngineTest, ExitIcmsLeftValueComesBackOnEnter) {
    // RUVEX leaves the exit ICMS editable, but its rule writes 9 at each run.
    setStore("RUVEX");
    typeAndLeave("eICMS_Saida", "7");
    EXPECT_EQ(text("eICMS_Saida"), "9,00");
    EXPECT_FALSE(form["eICMS_Saida"].readOnly());
    // The 7 typed before was remembered on leaving, although the run then wrote 9 over it.
    form.setFocus("eICMS_Saida");
    EXPECT_EQ(text("eICMS_Saida"), "7,00");
    form.setFocus("eQuantMaxima");

    // The out-of-state step forgets it.
    engine.memory().icmsSaidaLeft = 0;
    // A remembered zero counts as nothing, so the rule's 9 stays in the field.
    form.setFocus("eICMS_Saida");
    EXPECT_EQ(text("eICMS_Saida"), "9,00");
}

TEST_F(EngineTest, CounterPriceTwoFollowsCounterPriceOneOnEnter) {
    put("eCusto", "80,00");
    typeAndLeave("VlBalcao5", "100", "VlBalcao6");
    // Ten percent over the first counter price. The margins are taken on the prices: 20 / 100
    // gives 20,00 and 30 / 110 gives 27,27.
    EXPECT_EQ(text("VlBalcao6"), "110,00");
    EXPECT_EQ(text("eDifBalcao1"), "20,00");
    EXPECT_EQ(text("eDifBalcao2"), "27,27");
    put("VlBalcao5", "50,00");
    // The 50,00 was written without any focus change, so it is this move that derives the second
    // price again, as 55,00.
    form.setFocus("eDifBalcao2");
    EXPECT_EQ(text("VlBalcao6"), "55,00");
}
