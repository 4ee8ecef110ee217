#include "Database.h"
#include "DemoData.h"
#include "DemoWorkbook.h"
#include "ScriptedUi.h"
#include "Settings.h"
#include "ULote.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace precifix;

// The demo's price list, imported as the demo's clerk does in VALDOR: every
// row of the store brings its family's current and new prices.
TEST(DemoWorkbook, ImportsTheDemoFamiliesWithTheirCurrentAndNewPrices) {
    QTemporaryDir dir;
    demodata::DemoOptions options;
    options.folder = dir.path();
    options.products = 12;
    demodata::CreateDemoDatabases(options);
    const QString workbook = demodata::WriteDemoWorkbook(dir.path(), 20);
    EXPECT_EQ(workbook, QDir(dir.path()).filePath(demodata::kDemoWorkbookName));

    db::Database db;
    db.setDatabaseName(QDir(dir.path()).filePath(demodata::StoreFileName("VALDOR")));
    db.setCredentials("SYSDBA", "");
    db.connect();
    ScriptedUi ui;
    Settings settings;
    settings.listFolder = QDir(dir.path()).filePath("listas");
    QString lastWorkbook;
    TFrmLote lote(
        {ui, db, settings, dir.path(), [] { return QString("VALDOR"); }, {}, lastWorkbook});
    lote.storeCode = "VALDOR";
    ui.onModal = [](Form& dialog) { dialog.click(dialog["btOk"]); };
    ui.queueAnswer(workbook);
    lote.form().click(lote.form()["Button1"]);

    EXPECT_EQ(ui.boxes().size(), 1u);  // the file dialog, no family unknown
    const BatchList& list = lote.list();
    ASSERT_GE(list.rowCount(), 20);
    int normal = 0;
    for (int r = 0; r < list.rowCount(); ++r) {
        EXPECT_EQ(list.asString(r, "Empresa"), "VALDOR");
        EXPECT_GT(list.asFloat(r, "Preco2"), 0) << r;
        const double raise = list.asFloat(r, "NovoPreco2") / list.asFloat(r, "Preco2");
        EXPECT_TRUE(raise > 1.02 && raise < 1.13) << r << ": " << raise;
        if (list.asInteger(r, "Codigo") < 5000000) ++normal;
    }
    EXPECT_EQ(normal, 20);
    EXPECT_TRUE(lote.CalculatePrices);
    EXPECT_TRUE(lote.form()["btCalcular"].enabled());
}
