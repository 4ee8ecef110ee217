// precifix-bench-import [ROWS] [FAMILIES]: "Importar Excel" of the demo price
// list with ROWS rows of the store (default 10 000, one family statement per
// row) on demo databases of FAMILIES families (default 2 000), embedded, with
// the batch window's grid shown offscreen and repainted once per sheet row.
// Prints the median time per row and the shares of reading the workbook and
// of the family statements in it.

#include "Database.h"
#include "DemoData.h"
#include "DemoWorkbook.h"
#include "ImportSpreadsheet.h"
#include "ScriptedUi.h"
#include "Settings.h"
#include "Timing.h"
#include "ULote.h"
#include "WindowViews.h"
#include "Workbook.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <vector>

using namespace precifix;
using namespace precifix::bench;

namespace {

// An odd number, so that one of the timings is the middle one and a single slow run hardly shifts
// the result.
constexpr int kRuns = 5;

}  // namespace

int main(int argc, char** argv) {
    // QApplication picks its platform plugin when it is constructed, so the variable must be set
    // before. A value already in the environment is kept, which lets the window be watched on a
    // real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and so becomes 1 row, which also keeps the
    // division by `rows` below valid.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    try {
        QTemporaryDir dir;
        demodata::DemoOptions options;
        options.folder = dir.path();
        options.products = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
        demodata::CreateDemoDatabases(options);
        const QString workbook = demodata::WriteDemoWorkbook(dir.path(), rows);

        db::Database db;
        db.setDatabaseName(QDir(dir.path()).filePath(demodata::StoreFileName("VALDOR")));
        db.setCredentials("SYSDBA", "unused-in-embedded");
        db.connect();
        ScriptedUi ui;
        ui.onModal = [](Form& dialog) { dialog.click(dialog["btOk"]); };
        // Lets pending paint events run inside the timed import, so the cost of repainting the
        // grid is part of the measurement.
        ui.onProcessEvents = [] { QCoreApplication::processEvents(); };
        Settings settings;
        settings.listFolder = QDir(dir.path()).filePath("listas");
        QString lastWorkbook;

        std::vector<double> imports, reads, queries;
        int posted = 0;
        for (int run = 0; run < kRuns; ++run) {
            // Each run gets a new window, so no list rows are carried over. `view` is declared
            // after `lote` and is therefore destroyed before the form it shows.
            TFrmLote lote(
                {ui, db, settings, dir.path(), [] { return QString("VALDOR"); }, {}, lastWorkbook});
            lote.storeCode = "VALDOR";
            const std::unique_ptr<QWidget> view = CreateView(lote.form());
            view->show();
            // Must be queued before the click, which runs the whole import before it returns.
            ui.queueAnswer(workbook);
            imports.push_back(Milliseconds([&] { lote.form().click(lote.form()["Button1"]); }));
            posted = lote.list().rowCount();

            // The same two steps alone: the workbook read, and one family
            // statement per row of the store.
            const ColumnConfig& config = lote.columnConfig();
            // Filled by the timed read and then used by the timed queries, so the two steps must
            // keep this order.
            std::vector<qint64> codes;
            reads.push_back(Milliseconds([&] {
                const Worksheet sheet = ReadWorksheet(workbook, config.aba);
                // Starts below the heading row and stops at the first empty code cell: with
                // `cabecalho` 1 and `codigo` "A", it reads A2, A3 and so on. Rows of other stores
                // are passed over but do not end the walk.
                for (int r = config.cabecalho + 1;; ++r) {
                    const CellValue code = sheet.cell(config.codigo + QString::number(r));
                    if (code.isEmpty()) break;
                    if (sheet.cell(config.empresa + QString::number(r)).text == "VALDOR")
                        codes.push_back(qint64(code.number));
                }
            }));
            // Built outside the timing, so only the queries themselves are measured.
            const QString statement = FamilyStatement(config);
            queries.push_back(Milliseconds([&] {
                for (const qint64 code : codes) db.query(statement, {{"Codigo", code}});
            }));
        }
        const double total = Median(imports);
        // The QByteArrays it returns live until the end of the printf call, which keeps their
        // constData() pointers valid there.
        const auto fixed = [](double v, int decimals) {
            return QByteArray::number(v, 'f', decimals);
        };
        // The rest is found by subtraction, not measured: with medians of 2000 ms in all, 300 ms
        // reading and 900 ms querying, the shares are 15, 45 and 40 %. Time per row divides by the
        // store rows asked for, not by the list rows.
        std::printf(
            "import of %d store rows (%d list rows) on %d families, grid shown, median of %d:\n"
            "  %s ms in all, %s ms per row\n"
            "  reading the workbook %s ms (%s %%), family statements %s ms (%s %%), "
            "the rest (walk, list rows, grid) %s %%\n",
            rows, posted, options.products, kRuns, fixed(total, 0).constData(),
            fixed(total / rows, 3).constData(), fixed(Median(reads), 0).constData(),
            fixed(100 * Median(reads) / total, 1).constData(),
            fixed(Median(queries), 0).constData(),
            fixed(100 * Median(queries) / total, 1).constData(),
            fixed(100 * (total - Median(reads) - Median(queries)) / total, 1).constData());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-bench-import: %s\n", e.what());
        return 1;
    }
}
