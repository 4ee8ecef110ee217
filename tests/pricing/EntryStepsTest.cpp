#include "EngineFixture.h"

using namespace precifix;

namespace {

struct EntryCase {
    const char* store;
    const char* nf;
    const char* pedido;
    const char* ipi;
    const char* st;
    const char* pis;
    const char* cofins;
    const char* frete;
    const char* icms;
    // Expected amounts and the entry ICMS rate the run leaves.
    const char* vIPI;
    const char* vST;
    const char* vPIS;
    const char* vCofins;
    const char* vFrete;
    const char* vICMS;
    const char* icmsAfter;
    const char* fabrica;
};

const EntryCase kEntryCases[] = {
    // IPI on the invoice, PIS on invoice plus IPI.
    {"KXN-1", "100,00", "100,00", "10", "0", "1,65", "0", "0", "0", "10,0000", "0,0000", "1,8150",
     "0,0000", "0,0000", "0,0000", "0,00", "110,000"},
    // Freight on the order price, not the invoice price.
    {"KXN-1", "100,00", "90,00", "0", "0", "0", "0", "10", "0", "0,0000", "0,0000", "0,0000",
     "0,0000", "9,0000", "0,0000", "0,00", "99,000"},
    // Substitution: in the PIS/COFINS and freight bases; clears the entry ICMS.
    {"KXN-1", "100,00", "100,00", "10", "5", "1,65", "7,6", "2", "12", "10,0000", "5,0000",
     "1,8975", "8,7400", "2,3000", "0,0000", "0,00", "117,300"},
    // ICMS on invoice plus IPI; the plain factory value adds it.
    {"KXN-1", "80,00", "90,00", "5", "0", "1,65", "7,6", "3", "12", "4,0000", "0,0000", "1,3860",
     "6,3840", "2,8200", "10,0800", "12,00", "106,900"},
    // The head store takes 3,5 for any positive entry ICMS, and adds PIS and
    // COFINS to its factory value.
    {"VALDOR", "80,00", "90,00", "5", "0", "1,65", "7,6", "3", "12", "4,0000", "0,0000", "1,3860",
     "6,3840", "2,8200", "2,9400", "3,50", "107,530"},
    {"VALDOR", "80,00", "90,00", "0", "0", "0", "0", "0", "0", "0,0000", "0,0000", "0,0000",
     "0,0000", "0,0000", "0,0000", "0,00", "90,000"},
    // SOLIMBAG adds PIS and COFINS only for imported products (origin 1 below).
    {"SOLIMBAG", "80,00", "90,00", "5", "0", "1,65", "7,6", "3", "12", "4,0000", "0,0000", "1,3860",
     "6,3840", "2,8200", "10,0800", "12,00", "114,670"},
};

}  // namespace

TEST_F(EngineTest, EntryAmountsAndFactoryValue) {
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(std::string(c.store) + " NF " + c.nf + " ST " + c.st);
        setStore(QString::fromUtf8(c.store));
        product.origin = 1;
        put("eNF", c.nf);
        put("ePedido", c.pedido);
        put("eIPI_Entrada", c.ipi);
        put("eSubstituicao", c.st);
        put("ePIS_Entrada", c.pis);
        put("eCofins_Entrada", c.cofins);
        put("eFrete", c.frete);
        put("eICMS_Entrada", c.icms);
        engine.RunCalculation();
        EXPECT_EQ(text("vIPI_Entrada"), c.vIPI);
        EXPECT_EQ(text("vSubstituicao"), c.vST);
        EXPECT_EQ(text("vPIS_Entrada"), c.vPIS);
        EXPECT_EQ(text("vCofins_Entrada"), c.vCofins);
        EXPECT_EQ(text("vFrete"), c.vFrete);
        EXPECT_EQ(text("vICMS_Entrada"), c.vICMS);
        EXPECT_EQ(text("eICMS_Entrada"), c.icmsAfter);
        EXPECT_EQ(text("eValorFabrica"), c.fabrica);
    }
}

TEST_F(EngineTest, FactoryValueIsRoundedBeforeTheHeadStoreAddsIcms) {
    // 0,04 + 0,0004 freight is written as 0,040; adding the 0,0004 of ICMS to
    // that gives 0,040 again, where one unrounded sum would give 0,041.
    product.filo = "M";
    put("ePedido", "0,04");
    put("eFrete", "1");
    put("eNF", "0,01");
    put("eICMS_Entrada", "4");
    engine.RunCalculation();
    EXPECT_EQ(text("vFrete"), "0,0004");
    EXPECT_EQ(text("vICMS_Entrada"), "0,0004");
    EXPECT_EQ(text("eValorFabrica"), "0,040");

    // Line-M tyres take no ICMS into the head store's factory value.
    setProduct("PNEU 90/90");
    put("ePedido", "10,00");
    put("eNF", "10,00");
    engine.RunCalculation();
    EXPECT_EQ(text("vICMS_Entrada"), "0,4000");
    EXPECT_EQ(text("eValorFabrica"), "10,100");
}

TEST_F(EngineTest, TypedEntryIcmsWinsUntilTheNextProduct) {
    // Loading puts 12 in the field and remembers it as entered, not left.
    product.filo = "B";
    put("eNF", "100,00");
    put("eICMS_Entrada", "12,00");
    engine.memory().icmsEntrada.enter(12);
    engine.RunCalculation();
    EXPECT_EQ(text("eICMS_Entrada"), "3,50");

    typeAndLeave("eICMS_Entrada", "12");
    EXPECT_TRUE(flags.sheetChanged);
    EXPECT_EQ(text("eICMS_Entrada"), "12,00");
    EXPECT_EQ(text("vICMS_Entrada"), "12,0000");

    form.click(form["btCalcular"]);
    typeAndLeave("VlCalculado2", "120,00");
    EXPECT_EQ(text("eICMS_Entrada"), "12,00");

    // Entering and leaving without a change is no typed rate.
    form.setFocus("eICMS_Entrada");
    form.setFocus("eQuantMaxima");
    EXPECT_EQ(text("eICMS_Entrada"), "3,50");

    typeAndLeave("eICMS_Entrada", "12");
    engine.memory().clear();  // the focus enters eCodigo
    engine.RunCalculation();
    EXPECT_EQ(text("eICMS_Entrada"), "3,50");
}

TEST_F(EngineTest, LoadedRatesSurviveTheFirstRun) {
    // The loaded rates are remembered as entered values with no left value
    // yet: the first run must not take the cleared left value for a typed 0.
    setStore("KXN-1");
    put("eNF", "100,00");
    put("eICMS_Entrada", "12,00");
    put("eIPI_Entrada", "10,00");
    engine.memory().icmsEntrada.enter(12);
    engine.memory().substituicao.enter(0);
    engine.RunCalculation();
    EXPECT_EQ(text("eICMS_Entrada"), "12,00");
    EXPECT_EQ(text("vICMS_Entrada"), "13,2000");
    EXPECT_EQ(text("eIPI_Entrada"), "10,00");
}

TEST_F(EngineTest, SubstitutionClearsEntryIcmsUnlessTyped) {
    setStore("KXN-1");
    put("eNF", "100,00");
    put("eSubstituicao", "-2");
    put("eICMS_Entrada", "12");
    engine.RunCalculation();
    EXPECT_EQ(text("eICMS_Entrada"), "0,00");
    EXPECT_EQ(text("vSubstituicao"), "0,0000");

    typeAndLeave("eICMS_Entrada", "7");
    EXPECT_EQ(text("eICMS_Entrada"), "7,00");
    EXPECT_EQ(text("vICMS_Entrada"), "7,0000");

    // Entering the freight clears the entry ICMS for a positive substitution
    // and recalculates, where the typed rate comes back.
    put("eSubstituicao", "5");
    flags.sheetChanged = false;
    form.setFocus("eFrete");
    EXPECT_EQ(text("eICMS_Entrada"), "7,00");
    EXPECT_EQ(text("vSubstituicao"), "5,0000");
    EXPECT_FALSE(flags.sheetChanged);
}

TEST_F(EngineTest, FreightEnterClearsEntryIcmsForSubstitution) {
    setStore("KXN-1");
    put("eNF", "100,00");
    put("eICMS_Entrada", "12");
    engine.RunCalculation();
    EXPECT_EQ(text("vICMS_Entrada"), "12,0000");
    put("eSubstituicao", "5");
    form.setFocus("eFrete");
    EXPECT_EQ(text("eICMS_Entrada"), "0,00");
    EXPECT_EQ(text("vICMS_Entrada"), "0,0000");
}

TEST_F(EngineTest, UsedBikeEntryRates) {
    setProduct("BICICLETA ARO 26", "MARCA", 1016);
    for (auto [name, value] : {std::pair{"eNF", "100,00"},
                               {"ePedido", "100,00"},
                               {"eIPI_Entrada", "10"},
                               {"eSubstituicao", "5"},
                               {"ePIS_Entrada", "1,65"},
                               {"eCofins_Entrada", "7,6"},
                               {"eFrete", "3"},
                               {"eICMS_Entrada", "12"}})
        put(name, value);
    engine.RunCalculation();
    for (const char* rate : {"eIPI_Entrada", "eSubstituicao", "ePIS_Entrada", "eCofins_Entrada",
                             "eFrete", "eICMS_Entrada"})
        EXPECT_EQ(text(rate), "0,00") << rate;
    EXPECT_TRUE(form["eIPI_Entrada"].readOnly());
    EXPECT_EQ(text("eValorFabrica"), "100,000");

    // Substitution and entry ICMS typed for it stay.
    typeAndLeave("eSubstituicao", "5");
    typeAndLeave("eICMS_Entrada", "4");
    EXPECT_EQ(text("eSubstituicao"), "5,00");
    EXPECT_EQ(text("vSubstituicao"), "5,0000");
    EXPECT_EQ(text("eICMS_Entrada"), "4,00");
}

TEST_F(EngineTest, LubricantEntryIpiIsLockedInSomeStores) {
    setProduct("GRAXA 500G");
    put("eNF", "100,00");
    for (const char* store : {"TIBAÇUNA", "SOLIMBAG", "ARUNDA", "VALDOR"}) {
        SCOPED_TRACE(store);
        const bool locks = QString::fromUtf8(store) != "VALDOR";
        setStore(QString::fromUtf8(store));
        put("eIPI_Entrada", "10");
        engine.RunCalculation();
        // Every run unlocks the field before deciding again.
        const Control& ipi = form["eIPI_Entrada"];
        EXPECT_EQ(ipi.text(), locks ? "0,00" : "10,00");
        EXPECT_EQ(ipi.readOnly(), locks);
        EXPECT_EQ(ipi.tabStop(), !locks);
        EXPECT_EQ(ipi.color(), locks ? kGrey : kWhite);
    }
}

TEST_F(EngineTest, UnreadableFreightCostsOnlyTheFreight) {
    put("eNF", "100,00");
    put("ePedido", "100,00");
    put("vFrete", "5,0000");
    put("eFrete", "1,2,3");
    engine.RunCalculation();
    EXPECT_EQ(text("vFrete"), "0,0000");
    EXPECT_EQ(text("eCusto"), "130,77");

    // Any other unreadable field ends the run silently at its step.
    put("eCusto", "1,00");
    put("ePIS_Entrada", "1,2,3");
    put("vPIS_Entrada", "9,0000");
    engine.RunCalculation();
    EXPECT_EQ(text("vPIS_Entrada"), "0,0000");
    EXPECT_EQ(text("eCusto"), "1,00");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(EngineTest, KxPiravaBuysBicyclesWithoutSubstitution) {
    struct Row {
        const char* store;
        const char* name;
        const char* st;
    } rows[] = {
        {"KX-PIRAVA", "BICICLETA ARO 26", "0,00"},
        {"KX-PIRAVA", "BICICLETA ELETRICA", "5,00"},
        {"KX-PIRAVA", "SELIM GEL", "5,00"},
        {"KXN-1", "BICICLETA ARO 26", "5,00"},
    };
    for (const Row& r : rows) {
        setStore(r.store);
        setProduct(r.name);
        put("eNF", "100,00");
        put("eSubstituicao", "5");
        engine.RunCalculation();
        EXPECT_EQ(text("eSubstituicao"), r.st) << r.store << " " << r.name;
    }
}
