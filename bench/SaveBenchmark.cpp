// precifix-bench-save [SAVES]: the save F5 starts, of a normal product with
// all five promotional siblings, on the demo databases (embedded), beside its
// floor: the statements that save sent, with the same values and in one
// transaction as the save runs them, run again with the client library alone
// on an attachment of its own. Prints both medians and their ratios, without
// and with the store footer on the sheet.

#include "Database.h"
#include "DemoData.h"
#include "Floor.h"
#include "Form.h"
#include "Keys.h"
#include "ScriptedUi.h"
#include "Timing.h"
#include "Trace.h"
#include "UPrecifix.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

using namespace precifix;
using namespace precifix::bench;

namespace {

constexpr qint64 kNormal = 1000001;

// Gives the family of kNormal a member in every promotional range, and makes
// it a product of automatic calculation, so the save writes all it can.
void CompleteFamily(db::Database& db) {
    for (const int range : {5, 6, 7, 8, 9}) {
        const qint64 code = range * 1000000 + kNormal % 1000000;
        if (!db.query("select Codigo from Produtos where Codigo = :C", {{"C", code}}).empty())
            continue;
        db.execute(
            "insert into Produtos (Codigo, Codigo_Referencia, tabela, Nome, Tipo, Cor, Classe, "
            "Fabricante, Embalagem, classe_id, Filo, Origem_Produto, Valdor1, Valdor2, Valdor3, "
            "Valdor4, Valdor5, Valdor6, Quant1, Quant2, Quant3, Quant4, Custo_Saida, cst_icms, "
            "cst_pis) select :C, Codigo, :T, Nome, Tipo, Cor, Classe, Fabricante, Embalagem, "
            "classe_id, Filo, Origem_Produto, Valdor1, Valdor2, Valdor3, Valdor4, Valdor5, "
            "Valdor6, "
            "Quant1, Quant2, Quant3, Quant4, Custo_Saida, cst_icms, cst_pis from Produtos where "
            "Codigo = :N",
            {{"C", code}, {"T", QString::number(range * 10)}, {"N", kNormal}});
    }
    db.execute("update Produtos set Calc_Auto = 'SIM' where Codigo = :N", {{"N", kNormal}});
}

}  // namespace

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    try {
        QTemporaryDir dir;
        demodata::DemoOptions options;
        options.folder = dir.path();
        const QStringList paths = demodata::CreateDemoDatabases(options);
        {
            db::Database valdor;
            valdor.setDatabaseName(paths.first());
            valdor.connect();
            CompleteFamily(valdor);
        }

        ScriptedUi ui;
        TFormPrincipal window(ui, dir.path());
        window.Open("Precifix", paths.first(), options.user, QString());
        Form& form = window.form();
        form.activate();
        db::Database& db = window.AIBOrvek();

        Trace sent;
        // Loads the product and types a new 30-day price, as the clerk does.
        const auto prepare = [&](int i) {
            form.setFocus("eCodigo");
            form.type(form["eCodigo"], QString::number(kNormal));
            form.pressKey(Key::Return, QChar(KeyChar::Return));
            form.setFocus("VlCalculado2");
            form.type(form["VlCalculado2"], QString("%1,%2").arg(150 + i % 50).arg(i % 100));
            form.pressKey(Key::Tab);
            ui.clearBoxes();
        };
        // F5, timed. What it sends is kept for the floor from a save of its
        // own, so the timed one pays nothing for the keeping.
        const auto save = [&](bool record) {
            double ms = 0;
            const auto f5 = [&] {
                const auto start = std::chrono::steady_clock::now();
                int key = Key::F5;
                form.pressKey(key);
                ms = MillisecondsSince(start);
            };
            if (record)
                sent = Record(db, f5);
            else
                f5();
            if (!ui.boxes().empty())
                throw std::runtime_error("the save showed: " +
                                         ui.boxes().back().text.toStdString());
            return ms;
        };
        // The statements of the last save again with the client library
        // alone, in one transaction as the save's, nothing around them.
        Floor floor(options.user, QString());
        const auto replay = [&] {
            const int trace = floor.add(sent, {sent.size()});
            return Milliseconds([&] { floor.run(trace); });
        };
        const auto fixed2 = [](double v) { return QByteArray::number(v, 'f', 2); };

        // With the store footer shown, every load points the connection at the
        // footer's store and back, and the save prepares its statements again.
        for (const bool footer : {false, true}) {
            form["eRodape"].setChecked(footer);
            for (int i = 0; i < 5; ++i) {
                prepare(i);
                save(false);
            }
            // Both after a load, so both find the database and its caches alike.
            std::vector<double> saveMs, floorMs;
            for (int i = 0; i < saves; ++i) {
                prepare(i);
                save(true);
                prepare(i);
                saveMs.push_back(save(false));
                prepare(i);
                floorMs.push_back(replay());
            }
            const double saveMedian = Median(saveMs);
            const double floorMedian = Median(floorMs);
            const Ratios ratio = RatiosOf(saveMs, floorMs);
            std::printf(
                "%s: save of %lld with five siblings (%zu statements), %d saves: median %s ms; "
                "floor, the same statements on bare libfbclient in one transaction: median %s "
                "ms; ratio of medians %s (pairs: min %s, median %s, max %s)\n",
                footer ? "store footer shown" : "without the store footer",
                static_cast<long long>(kNormal), sent.size(), saves, fixed2(saveMedian).constData(),
                fixed2(floorMedian).constData(), fixed2(saveMedian / floorMedian).constData(),
                fixed2(ratio.min).constData(), fixed2(ratio.median).constData(),
                fixed2(ratio.max).constData());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-bench-save: %s\n", e.what());
        return 1;
    }
}
