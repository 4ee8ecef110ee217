// precifix-batch: runs a batch list through "Automático" of the calculation
// window without a display, as the host's CallProc opens it. The options,
// the exit statuses and the files are in its --help and its manual page.

#include "CommandLine.h"
#include "ExitStatus.h"
#include "FailureStatus.h"
#include "HostOpening.h"
#include "Installation.h"
#include "Interruption.h"
#include "MessageLine.h"
#include "PasswordPrompt.h"
#include "ScriptedUi.h"
#include "UPrecifix.h"
#include "UnattendedBatch.h"

#include <QCoreApplication>

#include <cstdio>

using namespace precifix;

namespace {

// The option names here are also the keys main looks up: it asks by the first spelling, such as
// "--price-only", so renaming one here means changing main too. The status table is help text
// only; the values themselves come from main and from what it calls.
CommandLine BatchCommandLine() {
    return CommandLine(
        "precifix-batch", "BANCO USUÁRIO LISTA",
        "Abre a janela de cálculo sem tela, como o ERP a abre no BANCO da loja principal com o "
        "USUÁRIO, e executa a LISTA pelo \"Automático\": os mesmos passos da janela, a "
        "confirmação respondida Sim. A LISTA é um arquivo de lista (.xml) ou uma planilha "
        "(.xlsx, .xls, .ods, .csv) importada pelo config_columns.ini da pasta de configuração. "
        "A senha vem de PRECIFIX_PASSWORD ou é pedida no terminal.",
        {{{"--config-dir"},
          "PASTA",
          "pasta de dbconfig.ini, precifix.ini e config_columns.ini (senão PRECIFIX_CONFIG_DIR, "
          "senão /etc/precifix)"},
         {{"--store"}, "LOJA", "escolhe a LOJA em eLojas antes (as linhas precisam ser dela)"},
         {{"--dry-run"}, {}, "calcula e confere cada linha e diz o que gravaria; nada é gravado"},
         {{"--price-only", "--nao-calcular"},
          {},
          "marca \"Não calcular\" (planilha com colunas de preço)"},
         {{"--allow-negative-profit", "--lucro-negativo"},
          {},
          "marca \"Permitir Lucro Negavito\""}},
        {{"0", "toda linha gravada (ou seria, na simulação)"},
         {"1", "alguma linha não gravada, ou uma linha da planilha deixada fora da lista"},
         {"2", "uso errado, ou um pedido que a janela não executa"},
         {"65", "a LISTA ou o BANCO abre mas não pode ser lido ou executado como está"},
         {"66", "a LISTA ou o BANCO não pode ser aberto"},
         {"69", "um banco de dados ou seu servidor não responde (tente mais tarde)"},
         {"73", "as linhas foram executadas, mas a lista com os resultados não foi gravada"},
         {"77", "o USUÁRIO não pode gravar cálculos, ou o banco o recusa"},
         {"78", "dbconfig.ini ou precifix.ini falta ou está errado"},
         {"130, 143", "interrompido por SIGINT, SIGTERM"}},
        "A causa de uma falha sai numa linha na saída de erros; o que o comando fez, na saída "
        "padrão. Erros registrados em /var/log/precifix/OrvekError.log. Veja precifix-batch(1).");
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine command = BatchCommandLine();
    // A status from parse ends the command here, before a password is asked for or a window is
    // opened.
    if (const auto status = command.parse(argc, argv)) return *status;
    const QStringList& positional = command.positional();
    // The positionals are read by index below (0 the database, 1 the user, 2 the list), so exactly
    // three must be present first.
    if (positional.size() != 3) return command.usageError("esperados BANCO USUÁRIO LISTA");

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    BatchRequest request;
    request.list = positional[2];
    request.store = command.value("--store");
    request.dryRun = command.isSet("--dry-run");
    request.priceOnly = command.isSet("--price-only");
    request.allowNegativeProfit = command.isSet("--allow-negative-profit");

    // Asked only once the command line has the right shape, so a usage error never stops at a
    // prompt. An empty password still counts as one; only a missing terminal gives nothing.
    const std::optional<QString> password = HostPassword(positional[1]);
    if (!password)
        return command.usageError("sem terminal para pedir a senha de " + positional[1] +
                                  ": defina PRECIFIX_PASSWORD");

    // Declared before the window, which is built on it, and so destroyed after it.
    ScriptedUi ui;
    UnattendedBatch batch(ui, out, err);
    const bool dryRun = request.dryRun;
    std::exception_ptr failure;
    // The lambda runs between the window's construction and its opening, so the read-only setting
    // is in place before the database session starts. A normal run passes false through the same
    // call.
    const auto window = OpenAsHost(
        ui,
        {ConfigFolder(command.value("--config-dir")), "Precifix - Cálculo em Lote", positional[0],
         positional[1], *password},
        // Whatever a dry run's session sends, the server refuses to write it.
        [dryRun](TFormPrincipal& w) { w.AIBOrvek().setReadOnly(dryRun); }, &failure);
    if (!window) {
        // Flushed first so that earlier output comes before the error line where both streams go
        // to one place.
        out.flush();
        err << "precifix-batch: a janela de cálculo não abriu: " << FailureLine(failure) << '\n';
        // The status follows from the kind of failure, which OpenAsHost stored before it returned
        // null.
        return db::FailureStatus(failure, db::NamedBy::CommandLine);
    }
    db::Interruption::watch();
    const int status = batch.run(*window, request);
    // The batch's status is held until here because a signal overrides it: SIGINT (2) ends with
    // 128 + 2 = 130 and SIGTERM (15) with 128 + 15 = 143. Without a signal the call returns and
    // the batch's own status stands.
    db::Interruption::endIfInterrupted(out, err, "precifix-batch");
    return status;
}
