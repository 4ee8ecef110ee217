/*
 * Catches the SQL that a real load sends to the database and checks it in two ways. The query plan
 * must reach each promotional family member through the reference index alone, and the rows must
 * equal those of a variant that may also use the code index. The statement is taken from the
 * connection's log while a code is entered on the form, so the test follows the loader's own text.
 */
#include "CalculationSheet.h"
#include "Database.h"
#include "DemoData.h"
#include "Form.h"
#include "Keys.h"
#include "ModuleFlags.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ProductLoading.h"
#include "ScriptedUi.h"
#include "SheetControls.h"
#include "StoreRegistry.h"
#include "UnattendedDecisions.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace precifix;

// The product statement as a load issues it, on the demo databases: the
// family members of the promotional ranges are found through the reference
// index alone, whatever the catalogue's size, and the rows are those of the
// statement that also ranged over the code index.
TEST(ProductStatement, TheReferenceIndexAloneFindsTheFamilyWithTheSameRows) {
    QTemporaryDir dir;
    demodata::DemoOptions options;
    options.folder = dir.path();
    options.products = 60;
    demodata::CreateDemoDatabases(options);
    StoreRegistry stores;
    stores.ReadStorePaths(dir.path());

    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    const SheetControls fields(BuildCalculationSheet(form));
    ModuleFlags flags;
    ProductAttributes product;
    UnattendedDecisions decisions;
    PricingEngine engine(form, product, flags, decisions);
    QString workingPath;
    db::Database db;
    db.switchTo(stores.StorePath("VALDOR"));
    form["eLojas"].setItemIndex(0);
    ProductLoading loading({form, fields, flags, product, db}, engine, stores,
                           {[] { return true; }, [] {}}, workingPath);
    loading.wire();
    QString statement;
    db.setStatementLog([&](const QString&, const QString& sql, const db::Params&) {
        if (sql.contains("From Produtos p Left Join Calculo")) statement = sql;
    });
    form.setFocus("eCodigo");
    form.type(form["eCodigo"], "1000001");
    form.pressKey(Key::Return, QChar(KeyChar::Return));
    // The log must stop here. The variant run below contains the same text that the filter looks
    // for and would overwrite `statement` in the middle of the comparison.
    db.setStatementLog({});
    ASSERT_FALSE(statement.isEmpty());

    const QString plan = db.plan(statement);
    for (const char* member : {"P50", "P60", "P70", "P80", "P90"}) {
        // The group captures everything between the parentheses, so a plan that combines two
        // indexes for one member fails the comparison with a single name.
        const QRegularExpression access(QString(R"(\b%1 INDEX \(([^)]*)\))").arg(member));
        const QRegularExpressionMatch m = access.match(plan);
        ASSERT_TRUE(m.hasMatch()) << member << " in " << plan.toStdString();
        EXPECT_EQ(m.captured(1), "PRODUTOS_REFERENCIA") << plan.toStdString();
    }

    // Adding 0 to the column keeps Firebird from using an index on it. Removing that gives the
    // variant which may range over the code index, and the ASSERT_NE guards against a replacement
    // that matched nothing, which would compare a statement with itself.
    QString ranged = statement;
    ranged.replace(".codigo + 0 between", ".codigo between");
    ASSERT_NE(ranged, statement);
    const db::Result codes = db.query("select Codigo from Produtos order by Codigo");
    // Guards the loop below against passing on an empty or nearly empty table.
    ASSERT_GT(codes.size(), 100);
    for (const db::Row& code : codes) {
        const db::Params params{{"Codigo", code["Codigo"].toInt64()}};
        const db::Result a = db.query(statement, params);
        const db::Result b = db.query(ranged, params);
        ASSERT_EQ(a.size(), 1);
        ASSERT_EQ(b.size(), 1);
        for (int c = 0; c < a[0].size(); ++c)
            EXPECT_EQ(a[0][c].toString(), b[0][c].toString())
                << a.columns()[c].toStdString() << " of " << code["Codigo"].toInt64();
    }
}
