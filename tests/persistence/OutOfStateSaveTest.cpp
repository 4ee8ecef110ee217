#include "SaveFixture.h"

#include <stdexcept>

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

class OutOfStateSave : public test::SaveFixture {
protected:
    double saved(const char* table, const char* column, qint64 code) {
        return row(table, code, "SOLIMBAG")[column].toDouble();
    }
};

}  // namespace

// A SOLIMBAG product taxed by substitution (CST 60, PIS 04 or 01): the first
// save writes the family, then brings the 50000 sibling onto the sheet with
// its out-of-state prices; saving that writes its record but no prices.
TEST_F(OutOfStateSave, TheFirstSaveBringsTheFiftyThousandSiblingsOutOfStatePrices) {
    substitutionFamily(1000011);
    open("ANA");
    load(1000011, "SOLIMBAG");
    price30("150");
    run("key F5\n");
    EXPECT_EQ(writes("SOLIMBAG"), (QStringList{"Produtos 1000011", "Calculo 1000011",
                                               "Produtos 5000011", "Calculo 5000011"}));
    EXPECT_TRUE(window->flags().outOfState);
    EXPECT_EQ(run("print eCodigo VlCalculado1 VlCalculado2 VlCalculado3 VlCalculado4 eICMS_Saida "
                  "focus\n"),
              "eCodigo=5000011\nVlCalculado1=117,60\nVlCalculado2=120,00\nVlCalculado3=122,40\n"
              "VlCalculado4=124,80\neICMS_Saida=0,00\nfocus=VlCalculado2\n");
    EXPECT_FALSE(ui.busy());
    EXPECT_EQ(window->engine().memory().icmsSaidaLeft, 0);
    const double written = saved("Produtos", "Valdor2", 5000011);

    forgetWrites("SOLIMBAG");
    run("click btGravar\n");
    EXPECT_EQ(writes("SOLIMBAG"), QStringList{"Calculo 5000011"});
    EXPECT_EQ(saved("Produtos", "Valdor2", 5000011), written);
    EXPECT_DOUBLE_EQ(saved("Calculo", "Vlr_30dd", 5000011), 120);
    EXPECT_EQ(run("print focus\n"), "focus=eCodigo\n");
}

// The mark covers the one save of the sheet the out-of-state step brought on.
// Every other save writes its prices: after a save off the substitution path,
// after the step's sheet was left for another product or store, and after
// the step's sheet was saved.
TEST_F(OutOfStateSave, OnlyTheSaveOfTheSheetTheStepBroughtOnSkipsThePrices) {
    struct Case {
        const char* what;
        const char* cstIcms;
        QStringList tables;      // the family's promotional siblings
        QString afterFirstSave;  // what the clerk does before loading the product again
        bool marked;             // the first save left the step's sheet marked
    } cases[] = {
        {"off the substitution path", "00", {"50"}, "", false},
        {"on it, without a 50000 sibling", "60", {}, "", true},
        {"on it, the sibling loaded", "60", {"50"}, "", true},
        {"on it, the sibling's sheet saved", "60", {"50"}, "click btGravar\n", true},
        {"on it, another store picked", "60", {"50"}, "select eLojas VALDOR\n", true},
    };
    qint64 code = 1000020;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureProduct normal;
        normal.codigo = ++code;
        normal.cstIcms = c.cstIcms;
        normal.cstPis = "04";
        normal.quitara = 120;
        family("SOLIMBAG", normal, c.tables);
        open("ANA");
        load(code, "SOLIMBAG");
        price30("111,11");
        run("key F5\n");
        EXPECT_DOUBLE_EQ(saved("Produtos", "Valdor2", code), 111.11);
        EXPECT_EQ(window->flags().outOfState, c.marked);
        run(c.afterFirstSave);

        load(code, "SOLIMBAG");
        EXPECT_FALSE(window->flags().outOfState);
        price30("122,22");
        run("key F5\n");
        EXPECT_DOUBLE_EQ(saved("Produtos", "Valdor2", code), 122.22);
        EXPECT_DOUBLE_EQ(saved("Calculo", "Vlr_30dd", code), 122.22);
    }
}

// A save of the step's sheet that fails wrote nothing: its retry is still
// that save, and writes no prices either.
TEST_F(OutOfStateSave, TheMarkOutlivesASaveThatFailed) {
    substitutionFamily(1000013, "01");
    open("ANA");
    load(1000013, "SOLIMBAG");
    price30("150");
    run("key F5\n");
    ASSERT_EQ(run("print eCodigo\n"), "eCodigo=5000013\n");
    const double written = saved("Produtos", "Valdor2", 5000013);

    window->AIBOrvek().setStatementLog([](const QString&, const QString&, const db::Params&) {
        throw std::runtime_error("falha simulada");
    });
    run("click btGravar\n");
    window->AIBOrvek().setStatementLog(nullptr);
    EXPECT_TRUE(window->flags().outOfState);
    forgetWrites("SOLIMBAG");
    run("click btGravar\n");
    EXPECT_EQ(writes("SOLIMBAG"), QStringList{"Calculo 5000013"});
    EXPECT_EQ(saved("Produtos", "Valdor2", 5000013), written);
    EXPECT_FALSE(window->flags().outOfState);
}
