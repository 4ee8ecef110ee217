#include "CalculationRun.h"
#include "EngineFixture.h"
#include "Margin.h"
#include "SharedExitSteps.h"
#include "SheetControls.h"
#include "SheetTransfer.h"

using namespace precifix;

// When order and invoice prices differ, the share moves inversely with the sale price: the same
// entries give 70 at 100,00 and would give 140 at 50,00, which is held at 100,00. Equal prices
// give 50,00.
TEST_F(EngineTest, CatShareAtArunda) {
    setStore("ARUNDA");
    struct Row {
        const char* nf;
        const char* pedido;
        const char* price;
        const char* cat;
    } rows[] = {
        {"50,00", "60,00", "100,00", "70,00"},
        {"50,00", "60,00", "50,00", "100,00"},  // 140 is capped
        {"50,00", "50,00", "100,00", "50,00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.nf) + " " + r.pedido + " " + r.price);
        put("eNF", r.nf);
        put("ePedido", r.pedido);
        put("VlCalculado2", r.price);
        engine.RunCalculation();
        EXPECT_EQ(text("eCAT"), r.cat);
        EXPECT_EQ(form["eCAT"].color(), kGrey);
    }
    // The last row's entries stay on the sheet, so the change from 50,00 to 100,00 comes from the
    // store alone.
    setStore("VALDOR");
    engine.RunCalculation();
    EXPECT_EQ(text("eCAT"), "100,00");
}

TEST_F(EngineTest, ExitIpiAtArundaForImportedProducts) {
    setStore("ARUNDA");
    product.origin = 1;
    product.ipiSaida = 15;
    put("eNF", "100,00");
    put("ePedido", "100,00");
    put("eIPI_Entrada", "2");
    put("VlCalculado2", "200,00");
    engine.RunCalculation();
    // Half the product's rate on the price, less the entry IPI, then the 50 % share.
    EXPECT_EQ(text("eIPI_Saida"), "7,50");
    // 7,5 % of 200,00 is 15,00; less the entry IPI of 2,00 leaves 13,00, and the share turns that
    // into 6,5000. The rate field shows the halved rate, without the share.
    EXPECT_EQ(text("vIPI_Saida"), "6,5000");
    // Only the origin changes, and the rate and amount of the run before must be overwritten with
    // zero, not left standing.
    product.origin = 2;
    engine.RunCalculation();
    EXPECT_EQ(text("eIPI_Saida"), "0,00");
    EXPECT_EQ(text("vIPI_Saida"), "0,0000");
}

// The rate depends on the code range first and then on the kind of product. The rows sit on the
// range edges: 1000000 and 9999998 still get a rate, while 999999 and 9999999 do not. Class 1016
// takes a bicycle from 15,00 down to 10,00 within the same range.
TEST_F(EngineTest, ExpensesByCodeRangeAndKind) {
    struct Row {
        const char* code;
        const char* name;
        int classeId;
        const char* despesas;
    } rows[] = {
        {"2000000", "SELIM GEL", 0, "17,00"},
        {"2000000", "PNEU 26", 0, "15,00"},
        {"2000000", "OLEO 2T", 0, "15,00"},
        {"2000000", "BICICLETA ARO 26", 0, "15,00"},
        {"2000000", "BICICLETA USADA", 1016, "10,00"},
        {"2000000", "CAMARA 26", 0, "15,00"},
        {"1000000", "SELIM GEL", 0, "17,00"},
        {"4999999", "PNEU 26", 0, "15,00"},
        {"5500000", "PNEU 26", 0, "10,00"},
        {"5500000", "SELIM GEL", 0, "13,00"},
        {"5500000", "CAMARA 26", 0, "10,00"},
        {"6000000", "SELIM GEL", 0, "14,00"},
        {"6999999", "PNEU 26", 0, "12,00"},
        {"7000000", "SELIM GEL", 0, "15,00"},
        {"7000000", "PNEU 26", 0, "13,00"},
        {"8500000", "SELIM GEL", 0, "15,00"},
        {"8500000", "CAMARA 26", 0, "13,00"},
        {"9000000", "SELIM GEL", 0, "17,00"},
        {"9999998", "PNEU 26", 0, "15,00"},
        {"9999998", "CAMARA 26", 0, "14,00"},
        // Outside the ranges the field keeps its value.
        {"999999", "SELIM GEL", 0, "5,00"},
        {"9999999", "SELIM GEL", 0, "5,00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.code) + " " + r.name);
        put("eCodigo", r.code);
        setProduct(r.name, "MARCA", r.classeId);
        // Put back before each run, since otherwise a code outside the ranges would show the
        // previous row's rate and hide that nothing was written.
        put("eDespesas", "5");
        engine.RunCalculation();
        EXPECT_EQ(text("eDespesas"), r.despesas);
        EXPECT_EQ(text("vDespesas"), QString(r.despesas) + "00");  // of 100,00
        EXPECT_TRUE(form["eDespesas"].readOnly());
    }
}

TEST_F(EngineTest, ExitCostBranchValueAndMargin) {
    // A tyre at the head store: factory value 50,000, expenses 15,0000 and
    // exit taxes of 10,0000 (ICMS 6,10 less the 0,12 credit, IRPJ 1,80,
    // CSLL 1,20, Previdência 1,02).
    product.filo = "B";
    setProduct("PNEU 26");
    put("eNF", "12,00");
    put("ePedido", "49,88");
    // There is no direct call to RunCalculation here; the results must come from leaving this
    // field. 1 % of the 12,00 invoice price is the 0,12 credit, which also lifts the order price
    // of 49,88 to the factory value of 50,000.
    typeAndLeave("eICMS_Entrada", "1");
    EXPECT_EQ(text("eValorFabrica"), "50,000");
    EXPECT_EQ(text("vDespesas"), "15,0000");
    EXPECT_EQ(text("vICMS_Saida"), "5,9800");
    // Factory value, expenses and exit taxes add up: 50 + 15 + 10.
    EXPECT_EQ(text("eCusto"), "75,00");
    // The branch value leaves out the expenses and takes half the exit taxes: 50 + 5.
    EXPECT_EQ(text("eFilial"), "55,00");
    EXPECT_EQ(text("eLucro"), "25,00");
    EXPECT_EQ(form["eLucro"].fontColor(), kBlue);
    for (const char* field : {"eCusto", "eFilial", "eLucro"})
        EXPECT_EQ(form[field].color(), kGrey) << field;
}

TEST_F(EngineTest, BranchValueLeavesOutSolimbagIcmsOnImportedLineM) {
    setStore("SOLIMBAG");
    product.origin = 1;
    put("eNF", "100,00");
    put("ePedido", "100,00");
    // On 100,00: PIS 1,65, COFINS 7,60, IRPJ 1,30, CSLL 1,03, Previdência
    // 1,02, and ICMS 18,91 (line M) or 4,00; the branch takes half of them.
    struct Row {
        const char* filo;
        const char* custo;
        const char* filial;
    } rows[] = {{"M", "148,51", "106,30"}, {"B", "133,60", "108,30"}};
    // Both costs include 17,00 of expenses. For line M the taxes come to 31,51, giving 148,51, but
    // the branch halves only the 12,60 left without ICMS: 106,30. For line B it halves the full
    // 16,60: 108,30.
    for (const Row& r : rows) {
        product.filo = r.filo;
        engine.RunCalculation();
        EXPECT_EQ(text("eCusto"), r.custo) << r.filo;
        EXPECT_EQ(text("eFilial"), r.filial) << r.filo;
    }
}

TEST_F(EngineTest, MarginRoundsTiesToEvenAndColours) {
    // The margin step alone, over the sheet's values and written back.
    const SheetControls controls(form);
    const CalculationInput input{product, engine.memory(), "VALDOR", 2000000, ""};
    struct Row {
        const char* cost;
        const char* price;
        const char* margin;
        Rgb colour;
    } rows[] = {
        {"75,00", "100,00", "25,00", kBlue},  {"100,00", "100,00", "0,00", kBlack},
        {"120,00", "100,00", "-20,00", kRed}, {"79,90", "80,00", "0,12", kBlue},  // 0,125
        {"79,70", "80,00", "0,38", kBlue},                                        // 0,375
        {"79,50", "80,00", "0,62", kBlue},                                        // 0,625
        {"80,10", "80,00", "-0,12", kRed},                                        // -0,125
        {"33,33", "90,00", "62,97", kBlue},   {"1.234,56", "1.000,00", "-23,46", kRed},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.cost) + " / " + r.price);
        put("eCusto", r.cost);
        put("VlCalculado2", r.price);
        SheetValues values = ReadSheetValues(controls);
        FieldMarks marks;
        ProfitMargin(CalculationRun{input, values, marks});
        WriteSheetValues(controls, values, marks);
        EXPECT_EQ(text("eLucro"), r.margin);
        EXPECT_EQ(form["eLucro"].fontColor(), r.colour);
    }
    EXPECT_EQ(MarginOf(0, 50), 0);
    EXPECT_EQ(FormatNumber(MarginOf(80, 79.9), 2, false), "0,12");
}

// The margin is a share of the price, so a zero price stops the run there. Values written before
// that point stay, later fields keep what they held, and the user sees no message.
TEST_F(EngineTest, ZeroPriceEndsTheRunAtItsStep) {
    put("eNF", "100,00");
    put("ePedido", "100,00");
    put("eLucro", "12,34");
    put("VlCalculado2", "0,00");
    engine.RunCalculation();
    EXPECT_EQ(text("eCusto"), "100,00");  // written before the margin
    EXPECT_EQ(text("eFilial"), "100,00");
    EXPECT_EQ(text("eLucro"), "12,34");
    EXPECT_TRUE(ui.boxes().empty());

    // ARUNDA divides by the price already in its CAT share when the order
    // and invoice prices differ: what follows keeps its old values.
    setStore("ARUNDA");
    // 90,00 against an invoice price of 100,00 makes the two differ, which is what brings the
    // price into the CAT share as a divisor.
    put("ePedido", "90,00");
    put("eCusto", "1,00");
    put("vICMS_Saida", "9,9999");
    put("eIPI_Saida", "9,99");
    engine.RunCalculation();
    // The factory value is written before the CAT step, so it is the new one; the exit IPI, ICMS
    // and cost checked below come after it and still hold the preset values.
    EXPECT_EQ(text("eValorFabrica"), "90,000");
    EXPECT_EQ(text("eCAT"), "50,00");
    EXPECT_EQ(text("eIPI_Saida"), "9,99");
    EXPECT_EQ(text("vICMS_Saida"), "9,9999");
    EXPECT_EQ(text("eCusto"), "1,00");
    EXPECT_TRUE(ui.boxes().empty());
}

// These margins are refreshed by the change of a field, without a run. With a cost of 80,00, a
// counter price of 110,00 gives 30 / 110, or 27,27, and 40,00 gives -100,00.
TEST_F(EngineTest, CounterMarginsFollowTheirFields) {
    put("eCusto", "80,00");
    struct Row {
        const char* balcao5;
        const char* balcao6;
        const char* dif1;
        const char* dif2;
    } rows[] = {
        {"100,00", "110,00", "20,00", "27,27"},
        {"0,00", "160,00", "0,00", "50,00"},  // no price, no margin
        {"40,00", "0,00", "-100,00", "0,00"},
    };
    for (const Row& r : rows) {
        put("VlBalcao5", r.balcao5);
        put("VlBalcao6", r.balcao6);
        EXPECT_EQ(text("eDifBalcao1"), r.dif1) << r.balcao5;
        EXPECT_EQ(text("eDifBalcao2"), r.dif2) << r.balcao6;
    }
    // The exit cost changing refreshes them too.
    put("eCusto", "20,00");
    // VlBalcao5 still holds 40,00 from the last row, so a cost of 20,00 leaves half of it.
    EXPECT_EQ(text("eDifBalcao1"), "50,00");
    // A half-typed number leaves them as they are.
    put("VlBalcao5", "4,0,");
    EXPECT_EQ(text("eDifBalcao1"), "50,00");
}
