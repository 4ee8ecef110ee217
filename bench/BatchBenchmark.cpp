// precifix-bench-batch [LINES] [FAMILIES]: "Automático" running a list of
// LINES normal products (default 1 000) through the calculating path on demo
// databases of FAMILIES families (default LINES, embedded), beside its floor:
// the statements that run sent, with the same values, run again with the
// client library alone on attachments of its own, one transaction per line.
// Runs and floors alternate. Prints the min, median and max of three of
// each, the ratio of the medians, and the time per line for a quarter, half
// and the whole list, so the cost's growth with the list's length shows.

#include "BatchList.h"
#include "Database.h"
#include "DemoData.h"
#include "Floor.h"
#include "Form.h"
#include "HostOpening.h"
#include "Keys.h"
#include "ListFile.h"
#include "ScriptedUi.h"
#include "Timing.h"
#include "Trace.h"
#include "UPrecifix.h"

#include <QDir>
#include <QFile>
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

QByteArray Fixed(double v, int decimals = 2) { return QByteArray::number(v, 'f', decimals); }

// The first `lines` normal products of the head store, each 5 % dearer.
BatchList PriceList(db::Database& db, int lines) {
    BatchList list;
    for (const db::Row& r :
         db.query("select first " + QString::number(lines) +
                  " Codigo, Valdor2 from Produtos where tabela = 'NR' order by Codigo")) {
        const int row = list.append();
        list.setValue(row, "Codigo", r["Codigo"].toInt64());
        list.setValue(row, "CodRef", r["Codigo"].toInt64());
        list.setValue(row, "Empresa", "VALDOR");
        list.setValue(row, "Preco2", r["Valdor2"].toDouble());
        list.setValue(row, "NovoPreco2", r["Valdor2"].toDouble() * 1.05);
        list.setValue(row, "ABC", "-");
        list.setValue(row, "RegraPrecoCalculo", true);
    }
    if (list.rowCount() < lines) throw std::runtime_error("the demo holds too few families");
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::max(4, std::atoi(argv[1])) : 1000;
    const int families = argc > 2 ? std::max(lines, std::atoi(argv[2])) : lines;
    try {
        QTemporaryDir dir;
        demodata::DemoOptions options;
        options.folder = dir.path();
        options.products = families;
        const QStringList paths = demodata::CreateDemoDatabases(options);
        QFile ini(QDir(dir.path()).filePath("precifix.ini"));
        if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write precifix.ini");
        ini.write(("[Precifix]\r\nListFolder=" + dir.filePath("listas") + "\r\n").toUtf8());
        ini.close();

        ScriptedUi ui;
        const auto opened =
            OpenAsHost(ui, {dir.path(), "Precifix", paths.first(), options.user, ""});
        if (!opened) throw std::runtime_error(ui.boxes().back().text.toStdString());
        TFormPrincipal& window = *opened;
        Form& form = window.form();
        db::Database& db = window.AIBOrvek();
        const BatchList all = PriceList(db, lines);

        // The clerk's steps: open the list, a key in the code box, Executar,
        // Yes; the result window closed at once.
        QString listFile;
        int windows = 0;
        ui.onModal = [&](Form& w) {
            if (windows++ > 0) {
                w.click(w["btFechar"]);
                return;
            }
            ui.queueAnswer(listFile);
            w.click(w["Button4"]);
            w.click(w["Button8"]);
            w.pressKey(Key::Escape, QChar(KeyChar::Escape));
            ui.queueAnswer("yes");
            w.click(w["btCalcular"]);
        };
        int saved = 0;
        window.automaticRun().onEnd = [&](const BatchRunReport& r) { saved = r.saved; };
        // Where each line's statements end in the trace.
        Trace sent;
        std::vector<size_t> lineEnds;
        bool recording = false;
        window.automaticRun().onLine = [&](const BatchLineReport&) {
            if (recording) lineEnds.push_back(sent.size());
        };
        // Runs the first `count` lines, timed. A run that keeps what it sends
        // for the floor is one of its own: the timed ones pay nothing for it.
        const auto run = [&](int count, bool record) {
            BatchList list;
            for (int r = 0; r < count; ++r) list.append(all, r);
            listFile = dir.filePath("lista.xml");
            WriteListFile(list, listFile);
            windows = 0;
            double ms = 0;
            const auto click = [&] {
                const auto start = std::chrono::steady_clock::now();
                form.click(form["Button5"]);
                ms = MillisecondsSince(start);
            };
            if (record) {
                lineEnds.clear();
                sent.clear();
                recording = true;
                Record(db, sent, click);
                recording = false;
            } else {
                click();
            }
            if (saved != count)
                throw std::runtime_error("the run saved " + std::to_string(saved) + " of " +
                                         std::to_string(count) + " lines");
            return ms;
        };
        // The statements of the recorded run again, nothing around them.
        Floor bare(options.user, QString());
        int trace = -1;
        const auto floor = [&] { return Milliseconds([&] { bare.run(trace); }); };

        run(std::min(lines, 50), false);  // the caches warm, as after a day's work
        for (const int count : {lines / 4, lines / 2, lines}) {
            run(count, true);
            trace = bare.add(sent, lineEnds);
            std::vector<double> runs, floors;
            for (int i = 0; i < 3; ++i) {
                runs.push_back(run(count, false));
                floors.push_back(floor());
            }
            const double runMs = Median(runs);
            const size_t statements = sent.size();
            const double floorMs = Median(floors);
            const Ratios ratio = RatiosOf(runs, floors);
            std::printf(
                "%d lines (%zu statements), medians of 3: run %s ms, %s ms a line; floor, the "
                "same statements on bare libfbclient, one transaction a line: %s ms, %s ms a "
                "line; ratio %s (min %s, max %s)\n",
                count, statements, Fixed(runMs, 0).constData(), Fixed(runMs / count).constData(),
                Fixed(floorMs, 0).constData(), Fixed(floorMs / count).constData(),
                Fixed(ratio.median).constData(), Fixed(ratio.min).constData(),
                Fixed(ratio.max).constData());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-bench-batch: %s\n", e.what());
        return 1;
    }
}
