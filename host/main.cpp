// precifix-host: a small stand-in for the host ERP. It loads the plug-in
// library, lists it in its menu under the plug-in's category and opens it in
// its main window with a database, a user and a password. The options, the
// exit statuses and the files are in its --help and its manual page.

#include "CommandLine.h"
#include "ExitStatus.h"
#include "HostWindow.h"
#include "IniFile.h"
#include "Installation.h"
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

using namespace precifix;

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

CommandLine HostCommandLine() {
    return CommandLine(
        "precifix-host", {},
        "Um ERP de demonstração: carrega o plug-in (libprecifix.so), o mostra no menu da sua "
        "categoria e o abre na sua janela com um banco, um usuário e uma senha, como o ERP das "
        "lojas. O banco e o usuário vêm das opções, senão de precifix-host.ini ([Host] Database=, "
        "User=) da pasta de configuração; o banco, senão, é o VALDOR do dbconfig.ini. A senha vem "
        "de PRECIFIX_PASSWORD, senão é pedida numa janela; nunca da linha de comando. SIGTERM e "
        "SIGINT o encerram como fechar a janela.",
        {{{"--config-dir"},
          "PASTA",
          "pasta de dbconfig.ini, precifix.ini, config_columns.ini e precifix-host.ini (senão "
          "PRECIFIX_CONFIG_DIR, senão /etc/precifix)"},
         {{"--library"}, "ARQUIVO", "o plug-in a carregar (senão o que está ao lado do programa)"},
         {{"--database"}, "BANCO", "o banco da loja principal"},
         {{"--user"}, "USUÁRIO", "o usuário do banco (senão DEMO)"},
         {{"--caption"}, "TÍTULO", "o título da janela do plug-in"},
         {{"--open"}, {}, "abre o plug-in ao iniciar"},
         {{"--load"}, "CÓDIGO", "abre o plug-in, digita o CÓDIGO do produto e Enter"},
         {{"--screenshot"},
          "ARQUIVO",
          "grava a imagem da tela quando a janela está pronta, diz onde e termina"},
         {{"--quit-after"}, "MS", "termina depois de MS milissegundos"}},
        {{"0", "a janela foi fechada"},
         {"2", "uso errado"},
         {"66", "o plug-in não pode ser carregado"},
         {"69", "não há tela, ou o plug-in não abriu (a causa fica na janela e na saída de erros)"},
         {"77", "a senha não foi dada"},
         {"130, 143", "encerrado por SIGINT, SIGTERM"}},
        "Sem tela: QT_QPA_PLATFORM=offscreen ou xvfb-run. Veja precifix-host(1).");
}

std::optional<Options> Parsed(const CommandLine& command) {
    Options o;
    o.library = command.value("--library");
    o.configDir = ConfigFolder(command.value("--config-dir"));
    o.database = command.value("--database");
    o.user = command.value("--user");
    if (command.isSet("--caption")) o.caption = command.value("--caption");
    o.open = command.isSet("--open");
    o.load = command.value("--load");
    o.screenshot = command.value("--screenshot");
    if (command.isSet("--quit-after")) {
        bool ok = false;
        o.quitAfter = command.value("--quit-after").toInt(&ok);
        if (!ok || o.quitAfter < 0) return std::nullopt;
    }
    return o;
}

QString DefaultLibrary() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("libprecifix.so");
    return QFile::exists(beside) ? beside : QStringLiteral(PRECIFIX_BUILT_LIBRARY);
}

// Qt's platform would abort the program without a display to show on.
bool HasDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void SaveScreenshot(const QString& path) {
    QPixmap picture;
    if (QScreen* screen = QGuiApplication::primaryScreen()) picture = screen->grabWindow(0);
    if (picture.isNull() && window) picture = window->grab();
    if (picture.save(path))
        std::printf("imagem da tela: %s\n", qPrintable(QFileInfo(path).absoluteFilePath()));
    else
        std::fprintf(stderr, "precifix-host: não foi possível gravar %s\n", qPrintable(path));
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
        std::fprintf(stderr, "precifix-host: a janela não tem o campo do código para carregar %s\n",
                     qPrintable(o.load));
        return;
    }
    if (const auto* product = main.findChild<QLabel*>("lblProduto"))
        std::printf("carregado %s: %s\n", qPrintable(o.load), qPrintable(product->text()));
    std::fflush(stdout);
}

}  // namespace

// The host's export the plug-in calls when it has opened.
extern "C" void SetLibOpen(int32_t hostValue) {
    if (window) window->pluginOpened(hostValue);
}

int main(int argc, char** argv) {
    host::TerminationSignals::block();
    CommandLine command = HostCommandLine();
    if (const auto status = command.parse(argc, argv)) return *status;
    if (!command.positional().isEmpty())
        return command.usageError("argumento a mais: " + command.positional().first());
    const std::optional<Options> options = Parsed(command);
    if (!options) return command.usageError("--quit-after pede milissegundos");
    const Options& o = *options;
    if (!HasDisplay()) {
        std::fputs(
            "precifix-host: sem tela (DISPLAY não definido): use xvfb-run ou "
            "QT_QPA_PLATFORM=offscreen\n",
            stderr);
        return exit_status::kUnavailable;
    }
    QApplication app(argc, argv);
    const host::TerminationSignals termination;

    // The plug-in looks for its configuration in the ERP's folder.
    qputenv(kConfigFolderVariable, o.configDir.toUtf8());
    const IniFile settings = IniFile::Load(QDir(o.configDir).filePath("precifix-host.ini"));
    const IniFile dbconfig = IniFile::Load(QDir(o.configDir).filePath("dbconfig.ini"));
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
        if (!ok) return exit_status::kNoPermission;
    }

    std::unique_ptr<host::PluginLibrary> plugin;
    try {
        plugin = std::make_unique<host::PluginLibrary>(o.library.isEmpty() ? DefaultLibrary()
                                                                           : o.library);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-host: %s\n", e.what());
        return exit_status::kNoInput;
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
    if (status != 0) return status;  // a signal ended it
    return main.pluginFailed() ? exit_status::kUnavailable : exit_status::kDone;
}
