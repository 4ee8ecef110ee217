/*
 * Runs one imported product through the sheet of each store in the table and compares the fields
 * with figures worked out by hand. The inputs are the same in every row, so a difference between
 * rows comes from the store's rule alone. The test fills the entry fields, marks the fields a run
 * has to write, then types the 30-day price and leaves it with Tab, which starts the calculation.
 * A new store needs a row here and, if it keeps the loaded exit rates, a place in the exception
 * inside the test.
 */
#include "EngineFixture.h"
#include "Keys.h"

using namespace precifix;

namespace {

// What typing 150,02 into the 30-day price gives for an imported accessory
// (line B, origin 1, exit IPI 10, tax situation 10, code 2000000) bought at
// 80,00 on the invoice and 90,00 on the order, with IPI 5, PIS 1,65,
// COFINS 7,6, freight 3 and ICMS 12 on entry, PIS 1,65 and COFINS 7,6 loaded
// for the exit. Worked out step by step, each value rounded to its field.
struct StoreFigures {
    const char* store;
    const char* fabrica;
    const char* cat;
    const char* vIPI;
    // RUVEX shows the plain case: 9 percent of 150,02 is 13,5018.
    const char* vICMS;
    // The tax on the price less the 1,3860 paid on entry, so it can be negative. TIBAÇUNA at 1,65
    // percent: 2,4753 - 1,3860 = 1,0893; VALDOR at 0,65 percent: 0,9751 - 1,3860 = -0,4109.
    const char* vPIS;
    const char* vCofins;
    const char* vIRPJ;
    const char* vCSLL;
    const char* vPrevidencia;
    // Factory value plus the exit taxes and the expenses. RUVEX: 106,90 + 13,5018 + 25,5034 =
    // 145,9052, shown as 145,91.
    const char* custo;
    // Factory value plus half of the exit taxes, without the expenses. RUVEX: 106,90 + 13,5018 / 2
    // = 113,6509, shown as 113,65.
    const char* filial;
    // Margin in percent of the price, not of the cost. VALDOR: (150,02 - 142,98) / 150,02 gives
    // 4,69.
    const char* lucro;
    // Depends on the store: VALDOR takes 5 percent over the typed price, 157,52, while PEDALUX
    // repeats the 150,02.
    const char* balcao5;
    const char* balcao6;
    // Margin of the first counter price over the same cost. VALDOR: (157,52 - 142,98) / 157,52
    // gives 9,23. Where the counter price equals the typed price, as for PEDALUX, it equals lucro.
    const char* dif1;
    const char* dif2;
};

const StoreFigures kStores[] = {
    {"VALDOR", "107,530", "100,00", "0,0000", "6,2112", "-0,4109", "-1,8834", "2,7004", "1,8002",
     "1,5302", "142,98", "112,50", "4,69", "157,52", "165,40", "9,23", "13,56"},
    {"RUVEX", "106,900", "100,00", "0,0000", "13,5018", "0,0000", "0,0000", "0,0000", "0,0000",
     "0,0000", "145,91", "113,65", "2,74", "157,52", "165,40", "7,37", "11,78"},
    {"TIBAÇUNA", "106,900", "100,00", "0,0000", "0,0000", "1,0893", "5,0175", "2,7004", "1,8002",
     "1,5302", "144,54", "112,97", "3,65", "157,52", "165,40", "8,24", "12,61"},
    {"CORVELO", "106,900", "100,00", "0,0000", "0,0000", "1,0893", "5,0175", "2,7004", "1,8002",
     "1,5302", "144,54", "112,97", "3,65", "157,52", "165,40", "8,24", "12,61"},
    {"SOLIMBAG", "114,670", "100,00", "0,0000", "6,0008", "1,0893", "5,0175", "1,9503", "1,5452",
     "1,5302", "157,31", "123,24", "-4,86", "157,52", "165,40", "0,13", "4,89"},
    {"ARUNDA", "106,900", "74,66", "2,6138", "8,3626", "-0,4109", "-1,8834", "0,5600", "0,5600",
     "4,5922", "146,80", "114,10", "2,15", "157,52", "165,40", "6,81", "11,25"},
    {"PEDALUX", "106,900", "100,00", "0,0000", "16,0521", "0,0000", "0,0000", "0,0000", "0,0000",
     "0,0000", "148,46", "114,93", "1,04", "150,02", "165,02", "1,04", "10,04"},
    {"KX-SOLIMBA", "106,900", "100,00", "0,0000", "16,0521", "0,0000", "0,0000", "0,0000", "0,0000",
     "0,0000", "148,46", "114,93", "1,04", "153,77", "157,52", "3,45", "5,75"},
    {"KX-PIRAVA", "106,900", "100,00", "0,0000", "16,0521", "0,0000", "0,0000", "0,0000", "0,0000",
     "0,0000", "148,46", "114,93", "1,04", "150,02", "165,02", "1,04", "10,04"},
    {"KXM-1", "106,900", "100,00", "0,0000", "14,2519", "0,0000", "0,0000", "0,0000", "0,0000",
     "0,0000", "146,66", "114,03", "2,24", "150,02", "165,02", "2,24", "11,13"},
    {"KXN-1", "106,900", "100,00", "0,0000", "16,0521", "0,0000", "0,0000", "0,0000", "0,0000",
     "0,0000", "148,46", "114,93", "1,04", "157,52", "165,40", "5,75", "10,24"},
    {"TRAVONA", "106,900", "100,00", "0,0000", "0,0000", "1,0893", "5,0175", "2,7004", "1,8002",
     "1,5302", "144,54", "112,97", "3,65", "157,52", "165,40", "8,24", "12,61"},
    {"MUTIRA", "106,900", "100,00", "0,0000", "10,9515", "0,0000", "0,0000", "0,0000", "0,0000",
     "0,0000", "143,35", "112,38", "4,45", "157,52", "165,40", "9,00", "13,33"},
};

// Every field a run and the slot derivation write.
const char* const kComputed[] = {
    "vIPI_Entrada",  "vSubstituicao", "vPIS_Entrada", "vCofins_Entrada", "vFrete",
    "vICMS_Entrada", "eValorFabrica", "eCAT",         "eIPI_Saida",      "vIPI_Saida",
    "eICMS_Saida",   "vICMS_Saida",   "vPIS_Saida",   "vCofins_Saida",   "eIRPJ",
    "vIRPJ",         "eCSLL",         "vCSLL",        "ePREVIDENCIA",    "vPrevidencia",
    "eDespesas",     "vDespesas",     "eCusto",       "eFilial",         "eLucro",
    "VlCalculado1",  "VlCalculado3",  "VlCalculado4", "VlBalcao5",       "VlBalcao6",
    "eDifBalcao1",   "eDifBalcao2"};

// Lets googletest name the store in its messages instead of dumping the struct's bytes. It must
// stay in the namespace of StoreFigures to be found.
void PrintTo(const StoreFigures& s, std::ostream* os) { *os << s.store; }

class AllStoresTest : public EngineTest, public ::testing::WithParamInterface<StoreFigures> {};

}  // namespace

TEST_P(AllStoresTest, LeavingTheThirtyDayPriceFillsTheSheet) {
    const StoreFigures& s = GetParam();
    const QString store = QString::fromUtf8(s.store);
    setStore(store);
    setProduct("SELIM GEL");
    product.filo = "B";
    product.origin = 1;
    product.ipiSaida = 10;
    product.cstIcms = "10";
    for (auto [name, value] : {std::pair{"eNF", "80,00"},
                               {"ePedido", "90,00"},
                               {"eIPI_Entrada", "5"},
                               {"ePIS_Entrada", "1,65"},
                               {"eCofins_Entrada", "7,6"},
                               {"eFrete", "3"},
                               {"eICMS_Entrada", "12"},
                               {"ePIS_Saida", "1,65"},
                               {"eCofins_Saida", "7,6"}})
        put(name, value);
    // No write ever gives "-0": a field still showing it was not written.
    // TIBAÇUNA, CORVELO and TRAVONA keep the loaded PIS and COFINS rates.
    QStringList computed;
    for (const char* name : kComputed) computed << name;
    // These three stores calculate with the rates put in above, so overwriting them with the
    // marker would spoil the input. The other rules write both rates themselves.
    if (store != "TIBAÇUNA" && store != "CORVELO" && store != "TRAVONA")
        computed << "ePIS_Saida"
                 << "eCofins_Saida";
    for (const QString& name : computed) form[name].setText("-0");

    // The focus must be in the field before typing, because it is leaving it with Tab that marks
    // the sheet and starts the run.
    form.setFocus("VlCalculado2");
    form.type(form["VlCalculado2"], "150,02");
    form.pressKey(Key::Tab);

    EXPECT_EQ(form.focused()->name(), "VlCalculado3");
    EXPECT_TRUE(flags.sheetChanged);
    for (const QString& name : computed) EXPECT_NE(form[name].text(), "-0") << name.toStdString();
    const bool valdor = store == "VALDOR";
    // The head store replaces the 12 by 3,50, and on invoice plus IPI, 84,00, that makes 2,9400
    // instead of 10,0800.
    EXPECT_EQ(text("eICMS_Entrada"), valdor ? "3,50" : "12,00");
    EXPECT_EQ(text("vICMS_Entrada"), valdor ? "2,9400" : "10,0800");
    EXPECT_EQ(text("vIPI_Entrada"), "4,0000");
    EXPECT_EQ(text("vPIS_Entrada"), "1,3860");
    EXPECT_EQ(text("vCofins_Entrada"), "6,3840");
    EXPECT_EQ(text("vFrete"), "2,8200");
    EXPECT_EQ(text("eDespesas"), "17,00");
    // 17 percent of the typed 150,02.
    EXPECT_EQ(text("vDespesas"), "25,5034");
    EXPECT_EQ(text("eValorFabrica"), s.fabrica);
    EXPECT_EQ(text("eCAT"), s.cat);
    EXPECT_EQ(text("vIPI_Saida"), s.vIPI);
    EXPECT_EQ(text("vICMS_Saida"), s.vICMS);
    EXPECT_EQ(text("vPIS_Saida"), s.vPIS);
    EXPECT_EQ(text("vCofins_Saida"), s.vCofins);
    EXPECT_EQ(text("vIRPJ"), s.vIRPJ);
    EXPECT_EQ(text("vCSLL"), s.vCSLL);
    EXPECT_EQ(text("vPrevidencia"), s.vPrevidencia);
    EXPECT_EQ(text("eCusto"), s.custo);
    EXPECT_EQ(text("eFilial"), s.filial);
    EXPECT_EQ(text("eLucro"), s.lucro);
    // A loss is shown in red; among these rows that is SOLIMBAG with -4,86.
    EXPECT_EQ(form["eLucro"].fontColor(), s.lucro[0] == '-' ? kRed : kBlue);
    // The other slots follow from 150,02: 4,5 percent less here, then 2,5 and 5 percent more for
    // the third and fourth.
    EXPECT_EQ(text("VlCalculado1"), "143,27");
    EXPECT_EQ(text("VlCalculado3"), "153,77");
    EXPECT_EQ(text("VlCalculado4"), "157,52");
    EXPECT_EQ(text("VlBalcao5"), s.balcao5);
    EXPECT_EQ(text("VlBalcao6"), s.balcao6);
    EXPECT_EQ(text("eDifBalcao1"), s.dif1);
    EXPECT_EQ(text("eDifBalcao2"), s.dif2);
    EXPECT_TRUE(ui.boxes().empty());
}

// googletest accepts only ASCII letters, digits and underscores in these names, and each must be
// unique. So KXM-1 becomes KXM1 and the Ç is replaced by hand; a new store with another such
// letter needs the same.
INSTANTIATE_TEST_SUITE_P(Stores, AllStoresTest, ::testing::ValuesIn(kStores), [](const auto& row) {
    std::string name = row.param.store;
    std::erase(name, '-');
    if (name == "TIBAÇUNA") name = "TIBACUNA";
    return name;
});
