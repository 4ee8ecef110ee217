// precifix-schema: checks that a store or support database holds what the
// plug-in reads and writes, or creates an empty one for tests and trials.
// The exit statuses are in its --help and its manual page.

#include "CommandLine.h"
#include "Database.h"
#include "DatabaseError.h"
#include "ExitStatus.h"
#include "FailureStatus.h"
#include "Interruption.h"
#include "Schema.h"
#include "SchemaCheck.h"

#include <QTextStream>

using namespace precifix;

namespace {

CommandLine SchemaCommandLine() {
    return CommandLine(
        "precifix-schema", "check|create store|support BANCO",
        "check confere se o BANCO de uma loja (store) ou o banco de suporte (support) tem as "
        "tabelas, colunas, chaves e o procedimento que o plug-in usa, uma linha por item que "
        "falta e um total no fim; create cria um banco vazio com esse esquema, para testes. O "
        "BANCO é um caminho (banco local) ou servidor[/porta]:caminho. O usuário vem de "
        "PRECIFIX_USER (senão SYSDBA), a senha de PRECIFIX_PASSWORD.",
        {},
        {{"0", "nada falta (check), o banco foi criado (create)"},
         {"1", "falta algum item (check)"},
         {"2", "uso errado"},
         {"65", "o BANCO não é um banco de dados"},
         {"66", "o BANCO não existe"},
         {"69", "o servidor do BANCO não responde (tente mais tarde)"},
         {"73", "o BANCO não pode ser criado (create)"},
         {"77", "o servidor recusa o usuário, ou o arquivo não pode ser aberto por ele"},
         {"130, 143", "interrompido por SIGINT, SIGTERM"}},
        "Veja precifix-schema(1).");
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine command = SchemaCommandLine();
    if (const auto status = command.parse(argc, argv)) return *status;
    const QStringList& args = command.positional();
    if (args.size() != 3 || !QStringList{"check", "create"}.contains(args[0]) ||
        !QStringList{"store", "support"}.contains(args[1]))
        return command.usageError("esperados check ou create, store ou support, e o BANCO");
    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool creating = args[0] == "create";
    const auto kind =
        args[1] == "store" ? schema::DatabaseKind::Store : schema::DatabaseKind::Support;
    // A signal ends it at once, also once the database client is loaded.
    db::Interruption::watch();
    try {
        db::Database db;
        db.setDatabaseName(args[2]);
        const QString user = qEnvironmentVariable("PRECIFIX_USER", "SYSDBA");
        db.setCredentials(user, qEnvironmentVariable("PRECIFIX_PASSWORD"));
        if (creating) {
            db.create();
            schema::CreateSchema(db, kind);
            out << "criado " << args[2] << '\n';
            return exit_status::kDone;
        }
        db.connect();
        const QStringList missing = schema::MissingSchemaItems(db, kind);
        for (const QString& item : missing) out << "falta " << item << '\n';
        // After a long list, the one line to read first.
        if (missing.isEmpty())
            out << args[2] << ": nada falta\n";
        else if (missing.size() == 1)
            out << args[2] << ": falta 1 item\n";
        else
            out << args[2] << ": faltam " << missing.size() << " itens\n";
        return missing.isEmpty() ? exit_status::kDone : exit_status::kNotAllDone;
    } catch (const std::exception& e) {
        out.flush();
        const auto* database = dynamic_cast<const db::DatabaseError*>(&e);
        err << "precifix-schema: " << QString::fromUtf8(e.what()).simplified() << '\n';
        int status = db::FailureStatus(e, db::NamedBy::CommandLine);
        // What keeps a database from being made, but a server away or a user refused.
        if (creating && !(database && database->connectionLost()) &&
            status != exit_status::kNoPermission)
            status = exit_status::kCantCreate;
        return status;
    }
}
