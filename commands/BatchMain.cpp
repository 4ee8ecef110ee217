// precifix-batch: runs a batch list through "Automático" of the calculation
// window without a display, as the host's CallProc opens it.
//
//   precifix-batch [--config-dir DIR] [--store STORE] [--dry-run]
//                  [--nao-calcular] [--lucro-negativo] DATABASE USER LIST
//
// LIST is a list file (.xml) or a workbook (.xlsx, .xls, .ods, .csv) imported by the
// column layout config_columns.ini of DIR. The password comes from
// PRECIFIX_PASSWORD or is asked for. --dry-run calculates every line and
// prints what it would save, on a connection that refuses every write.
//
// Exit status: 0 when every line was saved (would be, in a dry run), 1 when
// one was not, the import left a row out or the run did not start, 2 for a
// usage error or a request the window cannot run, 3 when the window or the
// store's database could not be opened; 66 when the list cannot be opened, 69
// when the support database's server cannot be reached, 73 when the outcomes
// could not be written to the list, 77 when the user may not save
// calculations, 78 when dbconfig.ini is missing or wrong.

#include "HostOpening.h"
#include "PasswordPrompt.h"
#include "ScriptedUi.h"
#include "UPrecifix.h"
#include "UnattendedBatch.h"

#include <QCoreApplication>

#include <cstdio>

using namespace precifix;

namespace {

int Usage(QTextStream& err, const QString& message) {
    err << "precifix-batch: " << message << '\n'
        << "usage: precifix-batch [--config-dir DIR] [--store STORE] [--dry-run] "
           "[--nao-calcular] [--lucro-negativo] DATABASE USER LIST\n";
    return UnattendedBatch::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString configDir = QCoreApplication::applicationDirPath();
    BatchRequest request;
    QStringList positional;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--config-dir" || a == "--store") {
            if (++i == args.size()) return Usage(err, a + " needs a value");
            (a == "--config-dir" ? configDir : request.store) = args[i];
        } else if (a == "--dry-run") {
            request.dryRun = true;
        } else if (a == "--nao-calcular") {
            request.priceOnly = true;
        } else if (a == "--lucro-negativo") {
            request.allowNegativeProfit = true;
        } else if (a.startsWith("--")) {
            return Usage(err, "unknown option " + a);
        } else {
            positional << a;
        }
    }
    if (positional.size() != 3) return Usage(err, "expected DATABASE USER LIST");
    request.list = positional[2];

    ScriptedUi ui;
    UnattendedBatch batch(ui, out, err);
    const bool dryRun = request.dryRun;
    const auto window =
        OpenAsHost(ui,
                   {configDir, "Precifix - Cálculo em Lote", positional[0], positional[1],
                    HostPassword(positional[1])},
                   // Whatever a dry run's session sends, the server refuses to write it.
                   [dryRun](TFormPrincipal& w) { w.AIBOrvek().setReadOnly(dryRun); });
    if (!window) return UnattendedBatch::kNotOpened;
    return batch.run(*window, request);
}
