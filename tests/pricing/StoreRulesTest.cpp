#include "EngineFixture.h"
#include "FieldLock.h"

using namespace precifix;

namespace {

const char* const kExitRates[] = {"eICMS_Saida", "ePIS_Saida", "eCofins_Saida",
                                  "eIRPJ",       "eCSLL",      "ePREVIDENCIA"};
const char* const kExitAmounts[] = {"vICMS_Saida", "vPIS_Saida", "vCofins_Saida",
                                    "vIRPJ",       "vCSLL",      "vPrevidencia"};

class StoreRulesTest : public EngineTest {
protected:
    // A product on a sheet that loaded PIS 1,65 and COFINS 7,60 with it, and
    // holds other values in the remaining rates, to show which rates a rule
    // leaves alone.
    void load(const char* store, const char* name = "SELIM GEL", const char* maker = "MARCA",
              const char* filo = "B", int origin = 2, const char* cst = "10", int classeId = 0) {
        setStore(QString::fromUtf8(store));
        // Loading a product clears the sheet, which unlocks these three.
        for (const char* rate : {"eICMS_Saida", "ePIS_Saida", "eCofins_Saida"})
            UnlockField(form[rate]);
        setProduct(name, maker, classeId);
        product.filo = filo;
        product.origin = origin;
        product.cstIcms = cst;
        product.ipiSaida = 10;
        put("eNF", "100,00");
        put("ePedido", "100,00");
        put("eICMS_Entrada", "4");
        put("ePIS_Saida", "1,65");
        put("eCofins_Saida", "7,60");
        put("eICMS_Saida", "0,44");
        put("eIRPJ", "0,77");
        put("eCSLL", "0,66");
        put("ePREVIDENCIA", "0,55");
    }

    void expectRates(const char* const (&rates)[6]) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(text(kExitRates[i]), rates[i]) << kExitRates[i];
    }
};

struct SummaryRow {
    const char* store;
    const char* rates[6];  // ICMS, PIS, COFINS, IRPJ, CSLL, Previdência
    const char* vICMS;     // at 100,00 with an entry ICMS amount of 4 (3,5 at VALDOR)
};

// An ordinary product: line neither M nor O, no special kind, tax situation
// neither 60 nor 00, no substitution.
const SummaryRow kSummary[] = {
    {"VALDOR", {"6,10", "0,65", "3,00", "1,80", "1,20", "1,02"}, "2,6000"},
    {"TIBAÇUNA", {"0,00", "1,65", "7,60", "1,80", "1,20", "1,02"}, "0,0000"},
    {"CORVELO", {"0,00", "1,65", "7,60", "1,80", "1,20", "1,02"}, "0,0000"},
    {"TRAVONA", {"0,00", "1,65", "7,60", "1,80", "1,20", "1,02"}, "0,0000"},
    {"SOLIMBAG", {"4,00", "1,65", "7,60", "1,30", "1,03", "1,02"}, "4,0000"},
    // 19 % of the 50 % CAT share less the credit, scaled by the share again.
    {"ARUNDA", {"19,00", "0,65", "3,00", "0,50", "0,50", "4,10"}, "2,7500"},
    {"MUTIRA", {"7,30", "0,00", "0,00", "0,00", "0,00", "0,00"}, "7,3000"},
    {"RUVEX", {"9,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, "9,0000"},
    {"KX-SOLIMBA", {"10,70", "0,00", "0,00", "0,00", "0,00", "0,00"}, "10,7000"},
    {"KXN-1", {"10,70", "0,00", "0,00", "0,00", "0,00", "0,00"}, "10,7000"},
    {"KX-PIRAVA", {"10,70", "0,00", "0,00", "0,00", "0,00", "0,00"}, "10,7000"},
    {"PEDALUX", {"10,70", "0,00", "0,00", "0,00", "0,00", "0,00"}, "10,7000"},
    {"KXM-1", {"9,50", "0,00", "0,00", "0,00", "0,00", "0,00"}, "9,5000"},
};

}  // namespace

TEST_F(StoreRulesTest, OrdinaryProductInEveryStore) {
    for (const SummaryRow& row : kSummary) {
        SCOPED_TRACE(row.store);
        load(row.store);
        engine.RunCalculation();
        expectRates(row.rates);
        EXPECT_EQ(text("vICMS_Saida"), row.vICMS);
        // RUVEX alone leaves its exit ICMS open to typing.
        EXPECT_EQ(form["eICMS_Saida"].readOnly(), QString::fromUtf8(row.store) != "RUVEX");
        for (const char* rate : {"eIRPJ", "eCSLL", "ePREVIDENCIA", "eCAT", "eIPI_Saida"})
            EXPECT_EQ(form[rate].color(), kGrey) << rate;
    }
    // Line M at the head store.
    load("VALDOR", "SELIM GEL", "MARCA", "M");
    engine.RunCalculation();
    EXPECT_EQ(text("eICMS_Saida"), "8,00");
}

TEST_F(StoreRulesTest, UsedBikePaysNoExitTaxInAnyStore) {
    for (const QString& store : StoreCodes()) {
        SCOPED_TRACE(store.toStdString());
        load(store.toUtf8().constData(), "BICICLETA USADA", "MARCA", "B", 1, "10", 1016);
        engine.RunCalculation();
        for (const char* rate : kExitRates) EXPECT_EQ(text(rate), "0,00") << rate;
        for (const char* amount : kExitAmounts) EXPECT_EQ(text(amount), "0,0000") << amount;
    }
}

namespace {

struct KindRow {
    const char* store;
    const char* name;
    const char* maker;
    const char* filo;
    int origin;
    const char* cst;
    const char* rates[6];  // 0,77 / 0,66 / 0,55 are the values the rule left alone
};

const KindRow kKinds[] = {
    // VALDOR: the paint rule for line M overrides its 8.
    {"VALDOR",
     "TINTA SPRAY",
     "MARCA",
     "M",
     2,
     "10",
     {"0,00", "0,65", "3,00", "1,80", "1,20", "1,02"}},
    {"VALDOR", "PNEU 26", "MARCA", "O", 2, "10", {"0,00", "0,00", "0,00", "1,80", "1,20", "1,02"}},
    {"VALDOR", "PNEU 26", "MARCA", "B", 2, "10", {"6,10", "0,00", "0,00", "1,80", "1,20", "1,02"}},
    {"VALDOR", "PNEU 26", "MARCA", "M", 2, "10", {"0,00", "0,00", "0,00", "0,77", "0,66", "1,02"}},
    {"VALDOR",
     "GRAXA 500G",
     "MARCA",
     "B",
     2,
     "10",
     {"0,00", "0,00", "0,00", "0,77", "0,66", "1,02"}},
    {"VALDOR",
     "SELIM GEL",
     "MARCA",
     "B",
     2,
     "60",
     {"0,00", "0,65", "3,00", "1,80", "1,20", "1,02"}},
    {"SOLIMBAG",
     "SELIM GEL",
     "MARCA",
     "M",
     2,
     "10",
     {"0,00", "1,65", "7,60", "1,30", "1,03", "1,02"}},
    {"SOLIMBAG",
     "SELIM GEL",
     "MARCA",
     "M",
     1,
     "10",
     {"18,91", "1,65", "7,60", "1,30", "1,03", "1,02"}},
    // A tube whose label says BICICLETA pays PIS and COFINS after all.
    {"SOLIMBAG",
     "CAMARA BICICLETA 26",
     "MARCA",
     "B",
     2,
     "10",
     {"4,00", "1,65", "7,60", "1,30", "1,03", "1,02"}},
    {"SOLIMBAG",
     "GRAXA 500G",
     "MARCA",
     "B",
     2,
     "10",
     {"0,00", "0,00", "0,00", "0,77", "0,66", "1,02"}},
    {"ARUNDA",
     "SELIM GEL",
     "MARCA",
     "B",
     2,
     "00",
     {"19,00", "0,65", "3,00", "0,54", "0,54", "4,60"}},
    {"ARUNDA",
     "SELIM GEL",
     "MARCA",
     "B",
     2,
     "60",
     {"0,00", "0,65", "3,00", "0,50", "0,50", "4,10"}},
    {"ARUNDA", "PNEU 26", "MARCA", "B", 2, "10", {"19,00", "0,00", "0,00", "0,50", "0,50", "4,10"}},
    // A line-M tyre that is also a lubricant: TIBAÇUNA sets the IRPJ rate,
    // CORVELO and TRAVONA leave it; both set the CSLL rate.
    {"TIBAÇUNA",
     "PNEU 26",
     "GRAXA SA",
     "M",
     2,
     "10",
     {"0,00", "0,00", "0,00", "1,80", "1,20", "1,02"}},
    {"CORVELO",
     "PNEU 26",
     "GRAXA SA",
     "M",
     2,
     "10",
     {"0,00", "0,00", "0,00", "0,77", "1,20", "1,02"}},
    {"TRAVONA",
     "PNEU 26",
     "GRAXA SA",
     "M",
     2,
     "10",
     {"0,00", "0,00", "0,00", "0,77", "1,20", "1,02"}},
    {"TIBAÇUNA",
     "GRAXA 500G",
     "MARCA",
     "B",
     2,
     "10",
     {"0,00", "0,00", "0,00", "0,77", "0,66", "1,02"}},
    // MUTIRA keeps the loaded PIS and COFINS only for a plain tyre or tube,
    // or a plain lubricant, outside tax situation 00.
    {"MUTIRA", "PNEU 26", "MARCA", "B", 2, "10", {"7,30", "1,65", "7,60", "0,00", "0,00", "0,00"}},
    {"MUTIRA",
     "GRAXA 500G",
     "MARCA",
     "B",
     2,
     "10",
     {"7,30", "1,65", "7,60", "0,00", "0,00", "0,00"}},
    {"MUTIRA", "PNEU 26", "MARCA", "B", 2, "00", {"7,30", "0,00", "0,00", "0,00", "0,00", "0,00"}},
    {"MUTIRA",
     "PNEU 26",
     "GRAXA SA",
     "B",
     2,
     "10",
     {"7,30", "0,00", "0,00", "0,00", "0,00", "0,00"}},
    {"MUTIRA",
     "PNEU BICICLETA",
     "MARCA",
     "B",
     2,
     "10",
     {"7,30", "0,00", "0,00", "0,00", "0,00", "0,00"}},
};

}  // namespace

TEST_F(StoreRulesTest, RatesByProductKind) {
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(std::string(row.store) + " " + row.name + " " + row.maker + " filo " +
                     row.filo + " cst " + row.cst);
        load(row.store, row.name, row.maker, row.filo, row.origin, row.cst);
        engine.RunCalculation();
        expectRates(row.rates);
    }
}

TEST_F(StoreRulesTest, SubstitutionClearsExitIcms) {
    struct Row {
        const char* store;
        const char* st;
        const char* icms;
        const char* vICMS;
    } rows[] = {
        {"VALDOR", "-2", "0,00", "0,0000"},      {"SOLIMBAG", "-2", "0,00", "0,0000"},
        {"ARUNDA", "-2", "0,00", "0,0000"},      {"MUTIRA", "-2", "0,00", "0,0000"},
        {"RUVEX", "-2", "0,00", "0,0000"},       {"KX-SOLIMBA", "-2", "0,00", "0,0000"},
        {"KX-PIRAVA", "-2", "10,70", "10,7000"}, {"KX-PIRAVA", "5", "0,00", "0,0000"},
        {"KXM-1", "-2", "9,50", "9,5000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.store) + " ST " + r.st);
        load(r.store);
        put("eSubstituicao", r.st);
        engine.RunCalculation();
        EXPECT_EQ(text("eICMS_Saida"), r.icms);
        EXPECT_EQ(text("vICMS_Saida"), r.vICMS);
    }
}
