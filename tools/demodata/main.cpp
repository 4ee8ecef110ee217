// precifix-demodata: creates the thirteen demo store databases, the support
// database and a matching dbconfig.ini in a folder, and the demo price list
// with its config_columns.ini. The options and the exit statuses are in its
// --help and its manual page.
#include "CommandLine.h"
#include "DemoData.h"
#include "DemoWorkbook.h"
#include "ExitStatus.h"
#include "Interruption.h"
#include "NumberText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <exception>

using namespace precifix;

int main(int argc, char** argv) {
    CommandLine command(
        "precifix-demodata", {},
        "Cria na PASTA os bancos de demonstração das treze lojas e o banco de suporte (usuário "
        "DEMO com todos os direitos, CONSULTA sem nenhum), com N famílias de produtos e um ano "
        "de vendas, o dbconfig.ini que os nomeia, a lista de preços ListaPrecos.xlsx e o seu "
        "config_columns.ini. Uma PASTA que não está vazia é recusada, a não ser com --force, que "
        "substitui os bancos e arquivos de mesmo nome.",
        {{{"--out"}, "PASTA", "onde criar os bancos (criada se falta)"},
         {{"--products"}, "N", "famílias de produtos (senão 200)"},
         {{"--seed"}, "S", "semente dos dados (senão 1)"},
         {{"--force"},
          {},
          "cria numa PASTA que não está vazia, substituindo o que tiver o mesmo nome"}},
        {{"0", "os bancos foram criados"},
         {"2", "uso errado"},
         {"73", "a PASTA não está vazia (sem --force), ou um banco ou arquivo não pôde ser criado"},
         {"130, 143", "interrompido por SIGINT, SIGTERM"}},
        "Veja precifix-demodata(1).");
    if (const auto status = command.parse(argc, argv)) return *status;
    if (!command.positional().isEmpty())
        return command.usageError("argumento a mais: " + command.positional().first());
    demodata::DemoOptions options;
    options.folder = command.value("--out");
    if (options.folder.isEmpty()) return command.usageError("falta --out PASTA");
    bool ok = true;
    if (command.isSet("--products")) options.products = command.value("--products").toInt(&ok);
    if (!ok || options.products < 1 || options.products > 999999)
        return command.usageError("--products pede um número de 1 a 999999");
    if (command.isSet("--seed")) options.seed = command.value("--seed").toUInt(&ok);
    if (!ok) return command.usageError("--seed pede um número inteiro");

    const QFileInfo folder(options.folder);
    if (folder.exists() && !folder.isDir()) {
        std::fprintf(stderr, "precifix-demodata: %s não é uma pasta\n", qPrintable(options.folder));
        return exit_status::kCantCreate;
    }
    // The tool replaces databases and dbconfig.ini of the same names: never
    // in a folder that may hold real ones, unless told to.
    if (!command.isSet("--force") &&
        !QDir(options.folder)
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
             .isEmpty()) {
        std::fprintf(stderr,
                     "precifix-demodata: a pasta %s não está vazia; --force substitui os bancos e "
                     "arquivos de mesmo nome\n",
                     qPrintable(options.folder));
        return exit_status::kCantCreate;
    }
    // A signal ends it at once, also once the database client is loaded.
    db::Interruption::watch();
    try {
        QElapsedTimer timer;
        timer.start();
        const QStringList paths = demodata::CreateDemoDatabases(options);
        demodata::WriteDemoWorkbook(options.folder);
        std::printf("%lld bancos com %d famílias em %s (%s s)\n",
                    static_cast<long long>(paths.size()), options.products,
                    qPrintable(options.folder),
                    qPrintable(FormatNumber(timer.elapsed() / 1000.0, 1, false)));
        return exit_status::kDone;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-demodata: %s\n",
                     QString::fromUtf8(e.what()).simplified().toUtf8().constData());
        return exit_status::kCantCreate;
    }
}
