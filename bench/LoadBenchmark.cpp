// precifix-bench-load [ITERATIONS]: a full product load as the clerk starts
// it (code, Enter), with the footer on and the head store's prices, on the
// demo databases (embedded). Prints the median and spread of the load times.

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
#include "StoreRegistry.h"
#include "UnattendedDecisions.h"
#include "UserRights.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

using namespace precifix;

// Builds demo databases in a temporary folder, assembles the calculation sheet, engine and product
// loading around one connection, then drives loads by typing codes and pressing Enter on the form.
// Ten untimed loads come first; the timed ones are then sorted so that quantiles can be read by
// index. The figures cover the whole key-driven path, not just the queries.
int main(int argc, char** argv) {
    // Text that is no number gives 0 from atoi and is raised to 1, so ms has at least one entry
    // for front(), back() and at().
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    try {
        // Declared before db and so destroyed after it: the folder is removed only once the
        // connection object is gone.
        QTemporaryDir dir;
        demodata::DemoOptions options;
        options.folder = dir.path();
        demodata::CreateDemoDatabases(options);

        StoreRegistry stores;
        stores.ReadStorePaths(dir.path());
        ScriptedUi ui;
        Form form("TFormPrincipal", ui);
        BuildCalculationSheet(form);
        ModuleFlags flags;
        ProductAttributes product;
        UnattendedDecisions decisions;
        PricingEngine engine(form, product, flags, decisions);
        UserRights rights;
        rights.maySave = true;
        QString workingPath;
        db::Database db;
        db.setCredentials("SYSDBA", "unused-in-embedded");
        // A store other than the head store: the load switches to VALDOR and back.
        const QString store = "CORVELO";
        db.switchTo(stores.StorePath(store));
        form["eLojas"].setItemIndex(static_cast<int>(form["eLojas"].items().indexOf(store)));
        ProductLoading loading(
            form, db, flags, product, engine, stores,
            {[&] { return rights.maySave; }, [&] { ApplyPromotionLock(form, rights); }},
            workingPath);
        loading.wire();

        auto load = [&](int i) {
            // Cycles through the catalogue: with 200 products, i = 199 gives 1000200 and i = 200
            // returns to 1000001.
            const QString code = QString::number(1000001 + i % options.products);
            form.setFocus("eCodigo");
            form.type(form["eCodigo"], code);
            form.pressKey(Key::Return, QChar(KeyChar::Return));
            ui.clearBoxes();
        };
        // Warm-up, left out of the figures; the timed loop starts again at i = 0, so it repeats
        // these ten codes first.
        for (int i = 0; i < 10; ++i) load(i);

        std::vector<double> ms;
        ms.reserve(static_cast<size_t>(iterations));
        for (int i = 0; i < iterations; ++i) {
            const auto start = std::chrono::steady_clock::now();
            load(i);
            const auto end = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(ms.begin(), ms.end());
        // Needs ms sorted. The index is cut down, not rounded: with 300 loads the median is
        // ms[149] and p90 is ms[269].
        const auto at = [&](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
        const auto fixed2 = [](double v) { return QByteArray::number(v, 'f', 2); };
        std::printf(
            "full load at %s (footer, head-store prices), %d loads: median %s ms, "
            "min %s, p90 %s, max %s\n",
            qPrintable(store), iterations, fixed2(at(0.5)).constData(),
            fixed2(ms.front()).constData(), fixed2(at(0.9)).constData(),
            fixed2(ms.back()).constData());
        std::printf("last product: %s, footer Período III total %s\n",
                    qPrintable(form["lblProduto"].text()), qPrintable(form["Label43"].text()));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-bench-load: %s\n", e.what());
        return 1;
    }
}
