#include "Database.h"
#include "DemoData.h"
#include "DemoWorkbook.h"
#include "ScriptedUi.h"
#include "Settings.h"
#include "ULote.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace precifix;

namespace {

// The demo databases with the demo's price list beside them, and VALDOR's
// batch window on them, its dialogs confirmed as the demo's clerk does.
class DemoImport {
public:
    DemoImport() {
        demodata::DemoOptions options;
        options.folder = dir_.path();
        options.products = 12;
        demodata::CreateDemoDatabases(options);
        workbook = demodata::WriteDemoWorkbook(dir_.path(), 20);
        db_.setDatabaseName(QDir(dir_.path()).filePath(demodata::StoreFileName("VALDOR")));
        db_.setCredentials("SYSDBA", "");
        db_.connect();
        settings_.listFolder = QDir(dir_.path()).filePath("listas");
        ui.onModal = [](Form& dialog) { dialog.click(dialog["btOk"]); };
    }

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // "Importar Excel" of `file` in a window opened for it.
    TFrmLote& import(const QString& file) {
        lote_ = std::make_unique<TFrmLote>(BatchContext{
            ui, db_, settings_, dir_.path(), [] { return QString("VALDOR"); }, {}, lastWorkbook_});
        lote_->storeCode = "VALDOR";
        ui.queueAnswer(file);
        lote_->form().click(lote_->form()["Button1"]);
        return *lote_;
    }

    QString workbook;
    ScriptedUi ui;

private:
    QTemporaryDir dir_;
    db::Database db_;
    Settings settings_;
    QString lastWorkbook_;
    std::unique_ptr<TFrmLote> lote_;
};

// Each list row as its fields' texts.
QStringList RowsOf(const BatchList& list) {
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList values;
        for (const FieldDef& f : list.fields()) values << f.name + "=" + list.asString(r, f.name);
        rows << values.join(' ');
    }
    return rows;
}

}  // namespace

// The demo's price list, imported as the demo's clerk does in VALDOR: every
// row of the store brings its family's current and new prices.
TEST(DemoWorkbook, ImportsTheDemoFamiliesWithTheirCurrentAndNewPrices) {
    DemoImport demo;
    EXPECT_EQ(demo.workbook, demo.path(demodata::kDemoWorkbookName));
    TFrmLote& lote = demo.import(demo.workbook);

    EXPECT_EQ(demo.ui.boxes().size(), 1u);  // the file dialog, no family unknown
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

// A buyer who keeps the list in LibreOffice saves it as .ods: it imports the same.
TEST(DemoWorkbook, TheSameListSavedAsOdsImportsTheSameRows) {
    DemoImport demo;
    const QString ods = demo.path("ListaPrecos.ods");
    ASSERT_EQ(QProcess::execute(PRECIFIX_PYTHON,
                                {PRECIFIX_ODF_WRITER, "--from-xlsx", demo.workbook, ods}),
              0);
    const QStringList fromXlsx = RowsOf(demo.import(demo.workbook).list());
    ASSERT_GE(fromXlsx.size(), 20);
    EXPECT_EQ(RowsOf(demo.import(ods).list()), fromXlsx);
}
