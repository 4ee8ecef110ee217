// precifix-session: opens the calculation window without a display, as the
// host's CallProc does, and replays a script of user actions on it.
//
//   precifix-session [--config-dir DIR] CAPTION DATABASE USER [SCRIPT]
//
// The password comes from the environment variable PRECIFIX_PASSWORD. DIR
// stands for the host executable's folder (dbconfig.ini, precifix.ini,
// OrvekError.log); it defaults to this program's folder. Without SCRIPT, or
// with "-", the script is read from standard input.
//
// Exit status: 0 when the script ran to its end, 1 when the window could not
// be opened (the failure box is printed), 2 for a usage or script error.

#include "HostOpening.h"
#include "SessionDriver.h"
#include "UPrecifix.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace precifix;

namespace {

int Usage(QTextStream& err, const QString& message) {
    err << "precifix-session: " << message << '\n'
        << "usage: precifix-session [--config-dir DIR] CAPTION DATABASE USER [SCRIPT]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString configDir = QCoreApplication::applicationDirPath();
    QStringList positional;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == "--config-dir") {
            if (++i == args.size()) return Usage(err, "--config-dir needs a folder");
            configDir = args[i];
        } else {
            positional << args[i];
        }
    }
    if (positional.size() < 3 || positional.size() > 4)
        return Usage(err, "expected CAPTION DATABASE USER and an optional SCRIPT");

    QFile scriptFile;
    if (positional.size() == 4 && positional[3] != "-") {
        scriptFile.setFileName(positional[3]);
        if (!scriptFile.open(QIODevice::ReadOnly | QIODevice::Text))
            return Usage(err, "cannot read " + positional[3] + ": " + scriptFile.errorString());
    } else if (!scriptFile.open(stdin, QIODevice::ReadOnly | QIODevice::Text)) {
        return Usage(err, "cannot read standard input");
    }
    QTextStream script(&scriptFile);

    ScriptedUi ui;
    SessionDriver driver(ui, out);
    const auto window = OpenAsHost(ui, {configDir, positional[0], positional[1], positional[2],
                                        qEnvironmentVariable("PRECIFIX_PASSWORD")});
    if (!window) return 1;

    const int status = driver.run(window->form(), script);
    if (status != 0) err << "precifix-session: " << driver.error() << '\n';
    return status;
}
