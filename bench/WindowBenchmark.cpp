// precifix-bench-window: the calculation window's database work against its
// floor, the same statements run with the client library alone on attachments
// kept open (Floor.h).
//
//   precifix-bench-window [--products N | --data DIR] [--server DIR] [--runs K]
//                         [load] [footer] [activation]
//
//   --products N  demo databases with N families, made for the run (default 200)
//   --data DIR    demo databases made before by precifix-demodata --out DIR
//   --server DIR  through the loopback server that tools/firebird-test-server.sh
//                 started in DIR (its port and password files); the databases
//                 made for the run go to DIR/databases
//   --runs K      timed runs of each benchmark (default 200; the footer a quarter)
//   load          a product load at CORVELO as the clerk starts it (code, Enter):
//                 footer on, the head store's prices
//   footer        "Rodapé Geral" on the loaded product
//   activation    the window becoming active: dbconfig.ini and the rights
//
// Without a benchmark named, all three run. Each prints the project's median,
// the floor's median and their ratio. Project and floor runs alternate.

#include "Database.h"
#include "DemoData.h"
#include "Floor.h"
#include "Form.h"
#include "IniFile.h"
#include "Keys.h"
#include "ScriptedUi.h"
#include "StoreRegistry.h"
#include "Timing.h"
#include "UPrecifix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace precifix;
using namespace precifix::bench;
using bench::Floor;
using bench::Trace;

namespace {

struct Options {
    int products = 200;
    QString data;
    QString server;
    int runs = 200;
    QStringList benchmarks;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: precifix-bench-window [--products N | --data DIR] [--server DIR] "
                 "[--runs K] [load] [footer] [activation]\n");
    return 2;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"load" || arg == u"footer" || arg == u"activation") {
            o.benchmarks << arg;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const QString value = QString::fromLocal8Bit(argv[++i]);
        bool ok = true;
        if (arg == u"--products") {
            o.products = value.toInt(&ok);
        } else if (arg == u"--data") {
            o.data = value;
        } else if (arg == u"--server") {
            o.server = value;
        } else if (arg == u"--runs") {
            o.runs = value.toInt(&ok);
            ok = ok && o.runs > 0;
        } else {
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
    }
    if (o.benchmarks.isEmpty()) o.benchmarks = {"load", "footer", "activation"};
    return o;
}

QString ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString Fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

// The window opened as the host opens it, on the demo databases.
class Bench {
public:
    explicit Bench(const Options& o) : options_(o) {
        QString dataFolder = o.data;
        if (dataFolder.isEmpty()) {
            made_ = std::make_unique<QTemporaryDir>(
                o.server.isEmpty() ? QDir::tempPath() + "/precifix-bench-XXXXXX"
                                   : o.server + "/databases/bench-XXXXXX");
            if (!made_->isValid()) throw std::runtime_error("cannot make the data folder");
            dataFolder = made_->path();
            demodata::DemoOptions demo;
            demo.folder = dataFolder;
            demo.products = o.products;
            std::fprintf(stderr, "making demo databases with %d families...\n", o.products);
            demodata::CreateDemoDatabases(demo);
        }
        QString prefix;
        QString user = "DEMO";  // every right in the demo data
        QString password;
        if (!o.server.isEmpty()) {
            prefix = "127.0.0.1/" + ReadFile(o.server + "/port") + ":";
            user = "SYSDBA";  // the server knows no other user
            password = ReadFile(o.server + "/password");
        }
        // dbconfig.ini in a host folder of its own, naming the databases of the
        // data folder (wherever they were made), through the server when asked.
        const QDir data(QFileInfo(dataFolder).absoluteFilePath());
        IniFile ini;
        const QString section = QString::fromLatin1(StoreRegistry::kSection);
        for (const StoreEntry& store : StoreRegistry::Stores())
            ini.setValue(section, store.key,
                         prefix + data.filePath(demodata::StoreFileName(store.key)));
        ini.setValue(section, StoreRegistry::Support().key,
                     prefix + data.filePath(QString::fromLatin1(demodata::kSupportFileName)));
        ini.save(QDir(host_.path()).filePath(QString::fromLatin1(StoreRegistry::kFileName)));
        StoreRegistry stores;
        stores.ReadStorePaths(host_.path());
        families_ = Families(stores.StorePath("CORVELO"), user, password);

        floor_ = std::make_unique<Floor>(user, password);
        window_ = std::make_unique<TFormPrincipal>(ui_, host_.path());
        window_->Open("Precifix", stores.StorePath("VALDOR"), user, password);
        form().activate();
        form().selectItem(form()["eLojas"], "CORVELO");
        where_ = QString("%1 families, %2")
                     .arg(families_.size())
                     .arg(o.server.isEmpty() ? QStringLiteral("embedded")
                                             : QStringLiteral("loopback server"));
        failIfReported();
    }

    Form& form() { return window_->form(); }

    void load(const QString& code) {
        form().setFocus("eCodigo");
        // Leaving "Rodapé Geral" the focus goes to the entry date; the clerk
        // clicks into the code again.
        if (form().focused() != &form()["eCodigo"]) form().setFocus("eCodigo");
        form().type(form()["eCodigo"], code);
        form().pressKey(Key::Return, QChar(KeyChar::Return));
    }

    // Records what `work` asks of the database, for the floor.
    int record(const std::function<void()>& work) {
        const Trace trace = Record(window_->AIBOrvek(), work);
        failIfReported();
        if (trace.empty()) throw std::runtime_error("the window ran no statement");
        return floor_->add(trace);
    }

    // `runs` times: `prepare` (not timed), `work` on the window, then the
    // floor of its trace; prints the medians and their ratio.
    void measure(const QString& what, int runs, const std::vector<QString>& codes,
                 const std::function<void(const QString&)>& prepare,
                 const std::function<void(const QString&)>& work) {
        std::vector<int> traces;
        for (const QString& code : codes) {
            prepare(code);
            traces.push_back(record([&] { work(code); }));
            floor_->run(traces.back());  // warm
        }
        std::vector<double> project, floor;
        for (int r = 0; r < runs; ++r) {
            const size_t i = static_cast<size_t>(r) % codes.size();
            prepare(codes[i]);
            project.push_back(Milliseconds([&] { work(codes[i]); }));
            floor.push_back(Milliseconds([&] { floor_->run(traces[i]); }));
            ui_.clearBoxes();
        }
        failIfReported();
        const double p = Median(project);
        const double f = Median(floor);
        std::printf("%s, %s: project %s ms, floor %s ms, ratio %s (medians of %d)\n",
                    qPrintable(what), qPrintable(where_), qPrintable(Fixed(p, 3)),
                    qPrintable(Fixed(f, 3)), qPrintable(Fixed(p / f, 2)), runs);
        std::fflush(stdout);
    }

    // Up to `count` normal products spread over the catalogue.
    std::vector<QString> codes(int count) const {
        std::vector<QString> out;
        const int n = static_cast<int>(families_.size());
        const int k = std::min(count, n);
        for (int i = 0; i < k; ++i) out.push_back(families_[static_cast<size_t>(i * n / k)]);
        return out;
    }

    const Options& options() const { return options_; }

private:
    static std::vector<QString> Families(const QString& store, const QString& user,
                                         const QString& password) {
        db::Database db;
        db.setCredentials(user, password);
        db.switchTo(store);
        std::vector<QString> codes;
        for (const db::Row& r : db.query("select Codigo from Produtos where Codigo < 5000000 "
                                         "order by Codigo"))
            codes.push_back(r["Codigo"].toString());
        if (codes.empty()) throw std::runtime_error("no products in " + store.toStdString());
        return codes;
    }

    // A failure the window reported would make the figures meaningless.
    void failIfReported() {
        for (const auto& box : ui_.boxes())
            if (box.text.contains("Administrador do Sistema"))
                throw std::runtime_error(box.text.toStdString());
        ui_.clearBoxes();
    }

    Options options_;
    std::unique_ptr<QTemporaryDir> made_;
    QTemporaryDir host_;
    std::vector<QString> families_;
    ScriptedUi ui_;
    std::unique_ptr<Floor> floor_;
    std::unique_ptr<TFormPrincipal> window_;
    QString where_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) return Usage();
    try {
        Bench bench(*options);
        const int runs = options->runs;
        for (const QString& what : options->benchmarks) {
            if (what == u"load") {
                bench.measure(
                    "load at CORVELO (footer, head-store prices)", runs, bench.codes(50),
                    [](const QString&) {}, [&](const QString& code) { bench.load(code); });
            } else if (what == u"footer") {
                bench.measure(
                    "\"Rodapé Geral\"", std::max(1, runs / 4), bench.codes(5),
                    [&](const QString& code) { bench.load(code); },
                    [&](const QString&) { bench.form().click(bench.form()["Button7"]); });
            } else {
                bench.measure(
                    "activation (dbconfig.ini, rights)", runs, {QString()}, [](const QString&) {},
                    [&](const QString&) { bench.form().activate(); });
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-bench-window: %s\n", e.what());
        return 1;
    }
}
