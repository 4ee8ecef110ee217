// precifix-host: a small stand-in for the host ERP. It loads the plug-in
// library, lists it in its menu under the plug-in's category and opens it in
// its main window with a database, a user and a password.
//
//   precifix-host [--library PATH] [--config-dir DIR] [--database PATH]
//                 [--user NAME] [--caption TEXT] [--open] [--load CODE]
//                 [--screenshot FILE] [--quit-after MS]
//
// DIR stands for the ERP's own folder, where the plug-in finds dbconfig.ini;
// it defaults to this program's folder. The database and the user come from
// the command line, else from DIR/precifix-host.ini ([Host] Database=,
// User=); the database defaults to the VALDOR store of DIR/dbconfig.ini. The
// password comes from the environment variable PRECIFIX_PASSWORD, else from a
// prompt: never from the command line. --open opens the plug-in at once;
// --load then types CODE into the product code and presses Enter, as the
// clerk does; --screenshot saves a picture of the screen once the window is
// up (and the product loaded), prints its path and quits. SIGTERM and SIGINT
// end it as closing its window does.

#include "HostWindow.h"
#include "IniFile.h"
#include "PluginLibrary.h"
#include "TerminationSignals.h"
#include "UserInput.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

host::HostWindow* window = nullptr;

struct Options {
    QString library;
    QString configDir;
    QString database;
    QString user;
    QString caption = "Precifix";
    bool open = false;
    QString load;
    QString screenshot;
    int quitAfter = 0;
};

int Usage(const char* message) {
    std::fprintf(stderr,
                 "precifix-host: %s\nusage: precifix-host [--library PATH] [--config-dir DIR] "
                 "[--database PATH] [--user NAME] [--caption TEXT] [--open] [--load CODE] "
                 "[--screenshot FILE] [--quit-after MS]\n",
                 message);
    return 2;
}

std::optional<Options> ParseOptions(const QStringList& args) {
    Options o;
    o.configDir = QCoreApplication::applicationDirPath();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--open") {
            o.open = true;
            continue;
        }
        if (i + 1 == args.size()) return std::nullopt;
        const QString value = args[++i];
        if (a == "--library")
            o.library = value;
        else if (a == "--config-dir")
            o.configDir = QDir(value).absolutePath();
        else if (a == "--database")
            o.database = value;
        else if (a == "--user")
            o.user = value;
        else if (a == "--caption")
            o.caption = value;
        else if (a == "--load")
            o.load = value;
        else if (a == "--screenshot")
            o.screenshot = value;
        else if (a == "--quit-after")
            o.quitAfter = value.toInt();
        else
            return std::nullopt;
    }
    return o;
}

QString DefaultLibrary() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("libprecifix.so");
    return QFile::exists(beside) ? beside : QStringLiteral(PRECIFIX_BUILT_LIBRARY);
}

void SaveScreenshot(const QString& path) {
    QPixmap picture;
    if (QScreen* screen = QGuiApplication::primaryScreen()) picture = screen->grabWindow(0);
    if (picture.isNull() && window) picture = window->grab();
    if (picture.save(path))
        std::printf("screenshot: %s\n", qPrintable(QFileInfo(path).absoluteFilePath()));
    else
        std::fprintf(stderr, "precifix-host: cannot write %s\n", qPrintable(path));
    std::fflush(stdout);
}

// Opens the plug-in and, with --load, loads the product as the clerk does,
// telling which product that was.
void OpenAndLoad(host::HostWindow& main, const Options& o) {
    // For a screenshot nobody is there to answer the boxes on the way.
    std::optional<host::AnsweredBoxes> answered;
    if (!o.load.isEmpty() && !o.screenshot.isEmpty()) answered.emplace();
    main.openPlugin();
    if (o.load.isEmpty() || !main.pluginShown()) return;
    if (!host::TypeAndEnter(main, "eCodigo", o.load)) {
        std::fprintf(stderr, "precifix-host: no product code field to load %s\n",
                     qPrintable(o.load));
        return;
    }
    if (const auto* product = main.findChild<QLabel*>("lblProduto"))
        std::printf("loaded %s: %s\n", qPrintable(o.load), qPrintable(product->text()));
    std::fflush(stdout);
}

}  // namespace

// The host's export the plug-in calls when it has opened.
extern "C" void SetLibOpen(int32_t hostValue) {
    if (window) window->pluginOpened(hostValue);
}

int main(int argc, char** argv) {
    host::TerminationSignals::block();
    QApplication app(argc, argv);
    const host::TerminationSignals termination;
    const std::optional<Options> options = ParseOptions(app.arguments());
    if (!options) return Usage("unknown option or missing value");
    const Options& o = *options;

    // The plug-in looks for its configuration in the ERP's folder.
    qputenv("PRECIFIX_CONFIG_DIR", o.configDir.toUtf8());
    const precifix::IniFile settings =
        precifix::IniFile::Load(QDir(o.configDir).filePath("precifix-host.ini"));
    const precifix::IniFile dbconfig =
        precifix::IniFile::Load(QDir(o.configDir).filePath("dbconfig.ini"));
    host::Connection connection;
    connection.caption = o.caption;
    connection.database = !o.database.isEmpty()
                              ? o.database
                              : settings.readString("Host", "Database",
                                                    dbconfig.readString("DB", "VALDOR", QString()));
    connection.user = !o.user.isEmpty() ? o.user : settings.readString("Host", "User", "DEMO");
    if (qEnvironmentVariableIsSet("PRECIFIX_PASSWORD")) {
        connection.password = qEnvironmentVariable("PRECIFIX_PASSWORD");
    } else {
        bool ok = false;
        connection.password =
            QInputDialog::getText(nullptr, "ERP", QString("Senha de %1:").arg(connection.user),
                                  QLineEdit::Password, QString(), &ok);
        if (!ok) return 1;
    }

    std::unique_ptr<host::PluginLibrary> plugin;
    try {
        plugin = std::make_unique<host::PluginLibrary>(o.library.isEmpty() ? DefaultLibrary()
                                                                           : o.library);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-host: %s\n", e.what());
        return 1;
    }
    host::HostWindow main(*plugin, connection);
    window = &main;
    // Maximised also where no window manager does it (Xvfb).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();

    // Let the window settle (layout, focus, the plug-in's first paint). After
    // a load the picture waits for the load; else its time runs from the
    // start, so that it also shows a box the opening may stop at.
    const bool loading = !o.load.isEmpty();
    auto screenshotLater = [&main, &o] {
        QTimer::singleShot(o.quitAfter > 0 ? o.quitAfter : 1500, &main, [&o] {
            SaveScreenshot(o.screenshot);
            QCoreApplication::exit(0);
        });
    };
    if (o.open || !o.screenshot.isEmpty() || loading) {
        QTimer::singleShot(0, &main, [&main, &o, loading, screenshotLater] {
            OpenAndLoad(main, o);
            if (loading && !o.screenshot.isEmpty()) screenshotLater();
        });
    }
    if (!o.screenshot.isEmpty()) {
        if (!loading) screenshotLater();
    } else if (o.quitAfter > 0) {
        QTimer::singleShot(o.quitAfter, &app, &QCoreApplication::quit);
    }
    const int status = app.exec();
    window = nullptr;
    return status;
}
