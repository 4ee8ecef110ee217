/*
 * Creates one set of demo databases and checks it against the code that has to work with it: the
 * schema check, the store registry, the rights check and the calculation window. SetUpTestSuite
 * makes the databases once in a temporary folder, and the tests find each file by letting a
 * StoreRegistry read that folder. The files are shared, so what one test commits is there for
 * those that run after it. The test of an incomplete schema therefore builds a small database in a
 * folder of its own.
 */
#include "Database.h"
#include "DemoData.h"
#include "Keys.h"
#include "SchemaCheck.h"
#include "ScriptedUi.h"
#include "StoreRegistry.h"
#include "UPrecifix.h"
#include "UserRights.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace precifix;

namespace {

// One demo folder for the whole suite: making it is the slow part.
class DemoData : public ::testing::Test {
protected:
    // Googletest calls this once, before the suite's first test. The folder has to exist before
    // its path goes into the options, and the list of created files is kept because later tests
    // compare and open its entries.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        demodata::DemoOptions options;
        options.folder = dir->path();
        options.products = 40;
        paths = new QStringList(demodata::CreateDemoDatabases(options));
    }
    // Runs once after the last test. Deleting the QTemporaryDir removes the folder with the
    // databases in it, so no test may still hold a connection by then; each test's connections are
    // locals that have already gone.
    static void TearDownTestSuite() {
        delete paths;
        delete dir;
    }
    // The count is read by its column name, so each query passed in has to alias it as N.
    // "COUNT(*) AS N" and "COUNT(*) N" mean the same in SQL.
    static int Count(db::Database& db, const QString& sql) {
        return db.query(sql).value("N").toInt();
    }

    // Pointers rather than objects, so that the suite hooks decide when the folder appears and
    // disappears; both are null until SetUpTestSuite has run.
    static inline QTemporaryDir* dir = nullptr;
    static inline QStringList* paths = nullptr;
};

}  // namespace

TEST_F(DemoData, FourteenDatabasesPassTheSchemaCheckAndMatchDbconfig) {
    ASSERT_EQ(paths->size(), 14);
    StoreRegistry registry("unused-host");
    // The registry takes its paths from the demo folder here, before the loop asks for any of
    // them; the loop then proves that each one is a file the generator reported.
    registry.ReadStorePaths(dir->path());
    for (const StoreEntry& store : StoreRegistry::Stores()) {
        const QString path = registry.StorePath(store.code);
        EXPECT_TRUE(paths->contains(path)) << store.code.toStdString();
        db::Database db;
        db.setDatabaseName(path);
        db.connect();
        EXPECT_EQ(schema::MissingSchemaItems(db, schema::DatabaseKind::Store), QStringList())
            << path.toStdString();
        // Samples one row of promotion 50000 that names a store, with no particular order. The
        // name must be this store's own code, which catches a database filled for, or registered
        // under, another store.
        EXPECT_EQ(
            db.query(
                  "SELECT FIRST 1 Loja FROM Tabela WHERE Loja IS NOT NULL AND Promocao = '50000'")
                .value("LOJA")
                .toString(),
            store.code);
        // No product under a code the save refuses.
        EXPECT_EQ(
            Count(db, "SELECT COUNT(*) AS N FROM Produtos WHERE Codigo IN (7000000, 9000000)"), 0);
    }
    // The support database is not among the stores of the loop and has a schema of its own, hence
    // the separate check with the other kind.
    db::Database support;
    support.setDatabaseName(registry.SupportPath());
    support.connect();
    EXPECT_EQ(schema::MissingSchemaItems(support, schema::DatabaseKind::Support), QStringList());
}

// A database with one two-column table shows how each kind of gap is worded: a column as
// TABLE.COLUMN, a key with "chave", a procedure with "procedimento" and its number of inputs. A
// table that is absent altogether is reported through its columns, as CALCULO.LUCRO shows.
TEST_F(DemoData, SchemaCheckNamesWhatIsMissing) {
    QTemporaryDir other;
    db::Database db;
    db.setDatabaseName(other.filePath("partial.fdb"));
    db.create();
    db.execute("CREATE TABLE Produtos (Codigo INTEGER, Nome VARCHAR(10))");
    const QStringList missing = schema::MissingSchemaItems(db, schema::DatabaseKind::Store);
    EXPECT_TRUE(missing.contains("PRODUTOS.VALDOR1"));
    // Codigo exists as a column but was declared without a key, so the key is reported on its own.
    EXPECT_TRUE(missing.contains("chave PRODUTOS(CODIGO)"));
    EXPECT_TRUE(missing.contains("CALCULO.LUCRO"));
    EXPECT_TRUE(missing.contains("procedimento PRODUTOS_ATUALIZA_QUANT(5 entradas)"));
    EXPECT_FALSE(missing.contains("PRODUTOS.NOME"));
    // The same database checked as a support database lacks the whole PROPRIEDADE table. List
    // equality also fixes the order of the items and that nothing else is reported.
    EXPECT_EQ(schema::MissingSchemaItems(db, schema::DatabaseKind::Support),
              (QStringList{"PROPRIEDADE.ID", "PROPRIEDADE.NOME", "PROPRIEDADE.VALOR"}));
}

TEST_F(DemoData, StoresHoldEveryFamilyTheWindowDistinguishes) {
    db::Database db;
    db.setDatabaseName(paths->first());
    db.connect();
    // Each query must find at least one row. The code bands pair the leading digit with the table:
    // 5000000 to 5999999 with '50', up to 9000000 to 9999999 with '90'. NOT IN is not true for a
    // null, so the "neither of these" queries need a row with a real third value.
    const char* present[] = {
        "SELECT COUNT(*) N FROM Produtos WHERE Nome STARTING WITH 'PNEU'",
        "SELECT COUNT(*) N FROM Produtos WHERE Nome STARTING WITH 'CAMARA'",
        "SELECT COUNT(*) N FROM Produtos WHERE Nome CONTAINING 'OLEO' OR Nome CONTAINING 'GRAXA'",
        "SELECT COUNT(*) N FROM Produtos WHERE Nome STARTING WITH 'BICICLETA ELETRICA'",
        "SELECT COUNT(*) N FROM Produtos WHERE classe_id = 1016",
        "SELECT COUNT(*) N FROM Produtos WHERE Origem_Produto = 1",
        "SELECT COUNT(*) N FROM Produtos WHERE Filo = 'M'",
        "SELECT COUNT(*) N FROM Produtos WHERE Filo = 'O'",
        "SELECT COUNT(*) N FROM Produtos WHERE Filo NOT IN ('M', 'O')",
        "SELECT COUNT(*) N FROM Produtos WHERE cst_icms = '60'",
        "SELECT COUNT(*) N FROM Produtos WHERE cst_icms = '00'",
        "SELECT COUNT(*) N FROM Produtos WHERE cst_icms NOT IN ('60', '00')",
        "SELECT COUNT(*) N FROM Produtos WHERE Codigo BETWEEN 5000000 AND 5999999 AND tabela = "
        "'50'",
        "SELECT COUNT(*) N FROM Produtos WHERE Codigo BETWEEN 6000000 AND 6999999 AND tabela = "
        "'60'",
        "SELECT COUNT(*) N FROM Produtos WHERE Codigo BETWEEN 7000000 AND 7999999 AND tabela = "
        "'70'",
        "SELECT COUNT(*) N FROM Produtos WHERE Codigo BETWEEN 8000000 AND 8999999 AND tabela = "
        "'80'",
        "SELECT COUNT(*) N FROM Produtos WHERE Codigo BETWEEN 9000000 AND 9999999 AND tabela = "
        "'90'",
        "SELECT COUNT(*) N FROM pedidos_mestre WHERE tipo_pedido = 'TRANSFERENCIA'",
        "SELECT COUNT(*) N FROM pedidos_mestre WHERE data < CURRENT_DATE - 300",
        "SELECT COUNT(*) N FROM pedidos_produtos WHERE tipo_pagamento = 1",
        "SELECT COUNT(*) N FROM entradaresumo er JOIN entradas e ON e.codpro = er.id"
        " AND e.data = er.data AND e.quant = er.quantidade",
        "SELECT COUNT(*) N FROM Calculo",
        "SELECT COUNT(*) N FROM log_calculo",
        "SELECT COUNT(*) N FROM N_Promocao WHERE flag2 IN (101, 102)",
        "SELECT COUNT(*) N FROM Tabela WHERE Promocao IN ('INDICAR', 'NULO')",
    };
    // EXPECT rather than ASSERT: one run names every family that is absent, each by its query.
    for (const char* sql : present) EXPECT_GT(Count(db, sql), 0) << sql;
    // Every member points at its family's normal product.
    EXPECT_EQ(Count(db,
                    "SELECT COUNT(*) N FROM Produtos p WHERE NOT EXISTS (SELECT 1 FROM Produtos n"
                    " WHERE n.Codigo = p.Codigo_Referencia AND n.tabela = 'NR')"),
              0);
    // The head store's procedure sets the quantities.
    db.execute("EXECUTE PROCEDURE produtos_atualiza_quant :C, 1, 2, 3, 4", {{"C", 1000000}});
    // The four quantities passed are all different, so a procedure that mixed up their order would
    // show: the third one, 3, has to land in Quant3.
    EXPECT_EQ(
        db.query("SELECT Quant3 FROM Produtos WHERE Codigo = 1000000").value("QUANT3").toInt(), 3);
}

TEST_F(DemoData, DemoUserHoldsEveryRightAndTheViewerNone) {
    StoreRegistry registry;
    registry.ReadStorePaths(dir->path());
    db::Database db;
    const QString working = registry.StorePath("VALDOR");
    db.setDatabaseName(working);
    db.connect();
    const UserRights demo = RightsCheck(db, registry.SupportPath(), working, "DEMO").ReadAll();
    // Joined into one condition, so a failure says that some right is missing but not which one.
    EXPECT_TRUE(demo.maySave && demo.mayCalculatePromotionalTables &&
                demo.mayChangeProtectedPromotions && demo.maySaveNegativeProfit);
    EXPECT_EQ(demo.protectedPromotions, (QStringList{"101", "102"}));
    const UserRights viewer =
        RightsCheck(db, registry.SupportPath(), working, "CONSULTA").ReadAll();
    EXPECT_FALSE(viewer.maySave || viewer.mayCalculatePromotionalTables ||
                 viewer.mayChangeProtectedPromotions || viewer.maySaveNegativeProfit);
    // Both checks borrow this connection and are given the support path as well as the store's.
    // Whatever they open in between, the connection must end on the store it started with.
    EXPECT_EQ(db.databaseName(), working);
}

// What the clerk sees on loading a demo product: the window recomputes the
// stored calculation, and in every store the margins come out as a
// retailer's, equal to what the product's row and calculation record hold.
TEST_F(DemoData, EveryFamilyLoadsInEveryStoreWithTheMarginItsRecordHolds) {
    StoreRegistry registry;
    registry.ReadStorePaths(dir->path());
    // Connections of the test's own keep the databases open while the window
    // switches to the head store and back at every load: loads stay cheap.
    std::vector<std::unique_ptr<db::Database>> open;
    // Filled in the order of Stores(), which is what lets the loop below take open[i] as the
    // connection of Stores()[i].
    for (const StoreEntry& store : StoreRegistry::Stores()) {
        open.push_back(std::make_unique<db::Database>());
        open.back()->setDatabaseName(registry.StorePath(store.code));
        open.back()->connect();
    }

    ScriptedUi ui;
    TFormPrincipal window(ui, dir->path());
    window.Open("Precifix", registry.StorePath("VALDOR"), "DEMO", "");
    Form& form = window.form();
    form.activate();
    form.click(form["eRodape"]);  // the sales footer is not what is checked here
    for (size_t i = 0; i < StoreRegistry::Stores().size(); ++i) {
        const QString store = StoreRegistry::Stores()[i].code;
        db::Database& db = *open[i];
        // The query below joins Produtos to Calculo, and a product without a calculation would
        // drop out of it unnoticed. This makes sure that none is skipped.
        EXPECT_EQ(Count(db,
                        "SELECT COUNT(*) N FROM Produtos p WHERE NOT EXISTS (SELECT 1 FROM Calculo"
                        " c WHERE c.Codigo = p.Codigo)"),
                  0)
            << store.toStdString();
        // Families load by their normal products; their members, priced
        // from them alike in every store, load in the head store, where a
        // load needs no switch away and back.
        const db::Result stored = db.query(
            "SELECT p.Codigo, p.Custo_Saida, c.Custo_Saida AS Custo_Calculo, c.Lucro FROM"
            " Produtos p JOIN Calculo c ON c.Codigo = p.Codigo WHERE p.Codigo < :Members ORDER BY"
            " p.Codigo",
            {{"Members", store == "VALDOR" ? 10000000 : 5000000}});
        // The suite asked for 40 products. The other stores stop below code 5000000, while VALDOR
        // goes on to 9999999 and so takes in the members too.
        EXPECT_GE(stored.size(), 40);
        form.selectItem(form["eLojas"], store);
        for (const db::Row& row : stored) {
            const QString code = row["Codigo"].toString();
            form.setFocus("eCodigo");
            form.type(form["eCodigo"], code);
            form.pressKey(Key::Return, QChar(KeyChar::Return));
            const std::string where = (store + " " + code).toStdString();
            // A blank label means nothing was loaded, and the fields below would say nothing about
            // this code. ASSERT ends the whole test here, remaining stores included.
            ASSERT_FALSE(form["lblCodigo"].text().isEmpty()) << where;
            for (const char* margin : {"eLucro", "eDifBalcao1", "eDifBalcao2"}) {
                const double shown = static_cast<double>(form[margin].number());
                EXPECT_TRUE(shown > 0 && shown < 60) << where << " " << margin << " " << shown;
            }
            const double cost = static_cast<double>(form["eCusto"].number());
            // Rounding to two decimals moves a value by at most 0.005: a stored 12.344 shown as
            // 12.34 passes, a stored 12.35 does not.
            EXPECT_NEAR(cost, row["Custo_Saida"].toDouble(), 0.005) << where;
            EXPECT_NEAR(cost, row["Custo_Calculo"].toDouble(), 0.005) << where;
            EXPECT_NEAR(static_cast<double>(form["eLucro"].number()), row["Lucro"].toDouble(),
                        0.005)
                << where;
        }
    }
    // The boxes of a load are origin notes, never an error.
    for (const ScriptedUi::Box& box : ui.boxes())
        EXPECT_TRUE(box.text.startsWith("ORIGEM DO PRODUTO")) << box.text.toStdString();
}
