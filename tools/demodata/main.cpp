// precifix-demodata --out DIR [--products N] [--seed S]
// Creates the thirteen demo store databases, the support database and a
// matching dbconfig.ini in DIR, and the demo price list with its
// config_columns.ini.
#include "DemoData.h"
#include "DemoWorkbook.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <exception>

namespace {

// Returns the exit status for wrong arguments, so main can print the text and leave in one
// statement.
int Usage() {
    std::fprintf(stderr, "usage: precifix-demodata --out DIR [--products N] [--seed S]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    precifix::demodata::DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Every option takes a value, so a name standing last, such as a lone --out, ends in the
        // usage text. The ++i below consumes the value, and the loop then moves on to the next
        // name.
        if (i + 1 >= argc) return Usage();
        const QString value = QString::fromLocal8Bit(argv[++i]);
        // Stays true for --out. The number conversions clear it for text such as "12x", which ends
        // the run before any database is created.
        bool ok = true;
        if (arg == u"--out") {
            options.folder = value;
        } else if (arg == u"--products") {
            options.products = value.toInt(&ok);
        } else if (arg == u"--seed") {
            options.seed = value.toUInt(&ok);
        } else {
            return Usage();
        }
        if (!ok) return Usage();
    }
    if (options.folder.isEmpty()) return Usage();
    try {
        QElapsedTimer timer;
        timer.start();
        // The databases come first because the workbook takes its families from the VALDOR one. An
        // exception from either step ends in status 1.
        const QStringList paths = precifix::demodata::CreateDemoDatabases(options);
        precifix::demodata::WriteDemoWorkbook(options.folder);
        std::printf("%lld databases with %d families in %s (%s s)\n",
                    static_cast<long long>(paths.size()), options.products,
                    qPrintable(options.folder),
                    qPrintable(QString::number(timer.elapsed() / 1000.0, 'f', 1)));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-demodata: %s\n", e.what());
        return 1;
    }
}
