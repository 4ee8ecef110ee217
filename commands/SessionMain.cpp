// precifix-session: opens the calculation window without a display, as the
// host's CallProc does, and replays a script of user actions on it. The
// options, the exit statuses and the files are in its --help and its manual
// page.

#include "CommandLine.h"
#include "ExitStatus.h"
#include "FailureStatus.h"
#include "HostOpening.h"
#include "Installation.h"
#include "Interruption.h"
#include "MessageLine.h"
#include "SessionDriver.h"
#include "UPrecifix.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace precifix;

namespace {

// The constructor appends --help and --version to this list, so --config-dir is the one option
// declared here. The status texts are what the help prints; nothing ties them to the values main
// returns, so a change to one needs the other.
CommandLine SessionCommandLine() {
    return CommandLine(
        "precifix-session", "TÍTULO BANCO USUÁRIO [ROTEIRO]",
        "Abre a janela de cálculo sem tela, como o ERP a abre com o TÍTULO no BANCO da loja "
        "principal com o USUÁRIO, e executa o ROTEIRO de ações do usuário, uma por linha (sem "
        "ROTEIRO, ou com \"-\", lê a entrada padrão). A senha vem de PRECIFIX_PASSWORD. Cada "
        "caixa mostrada sai como: box info|error|question|input|open|save \"TÍTULO\" \"TEXTO\".",
        {{{"--config-dir"},
          "PASTA",
          "pasta de dbconfig.ini, precifix.ini e config_columns.ini (senão PRECIFIX_CONFIG_DIR, "
          "senão /etc/precifix)"}},
        {{"0", "o roteiro foi até o fim"},
         {"2", "uso errado, ou um erro no roteiro (a linha sai na saída de erros)"},
         {"65", "o BANCO não é um banco de dados"},
         {"66", "o ROTEIRO ou o BANCO não pode ser aberto"},
         {"69", "um banco de dados ou seu servidor não responde (tente mais tarde)"},
         {"77", "o banco recusa o USUÁRIO"},
         {"78", "dbconfig.ini ou precifix.ini está errado"},
         {"130, 143", "interrompido por SIGINT, SIGTERM"}},
        "Veja precifix-session(1).");
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine command = SessionCommandLine();
    // A status means the run ends here: 0 after --help or --version, the usage status after a
    // wrong option. This comes before QCoreApplication is built, so those answers need no Qt
    // application.
    if (const auto status = command.parse(argc, argv)) return *status;
    const QStringList& positional = command.positional();
    if (positional.size() < 3 || positional.size() > 4)
        return command.usageError("esperados TÍTULO BANCO USUÁRIO e, se quiser, ROTEIRO");

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QFile scriptFile;
    // A lone "-" reaches this point because parse counts it as a positional argument. With three
    // arguments, or "-" as the fourth, the same QFile is opened on stdin instead, so the code
    // below reads either source alike.
    if (positional.size() == 4 && positional[3] != "-") {
        scriptFile.setFileName(positional[3]);
        if (!scriptFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err << "precifix-session: não foi possível ler o roteiro " << positional[3] << ": "
                << scriptFile.errorString() << '\n';
            return exit_status::kNoInput;
        }
    } else if (!scriptFile.open(stdin, QIODevice::ReadOnly | QIODevice::Text)) {
        err << "precifix-session: não foi possível ler a entrada padrão\n";
        return exit_status::kNoInput;
    }
    QTextStream script(&scriptFile);

    ScriptedUi ui;
    // The driver keeps references to ui and out, so both are declared before it and outlive it.
    SessionDriver driver(ui, out);
    std::exception_ptr failure;
    const auto window =
        OpenAsHost(ui,
                   {ConfigFolder(command.value("--config-dir")), positional[0], positional[1],
                    positional[2], qEnvironmentVariable("PRECIFIX_PASSWORD")},
                   nullptr, &failure);
    if (!window) {
        // Pushes out whatever was already written to standard output, such as boxes shown while
        // opening, before the cause appears on standard error.
        out.flush();
        err << "precifix-session: a janela de cálculo não abriu: " << FailureLine(failure) << '\n';
        return db::FailureStatus(failure, db::NamedBy::CommandLine);
    }

    // Needs the script already open, since it takes the descriptor the script is read from.
    db::Interruption::watch(scriptFile.handle());
    const int status = driver.run(window->form(), script);
    // Stands before the status test, so that an interruption is dealt with before a script error
    // is reported.
    db::Interruption::endIfInterrupted(out, err, "precifix-session");
    if (status != 0) err << "precifix-session: " << driver.error() << '\n';
    return status;
}
