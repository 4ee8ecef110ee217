// precifix-schema: checks that a store or support database holds what the
// plug-in reads and writes, or creates an empty one for tests and trials.
//
//   precifix-schema check|create store|support DATABASE
//
// DATABASE is a file path (embedded) or host[/port]:path. The user comes from
// PRECIFIX_USER (default SYSDBA), the password from PRECIFIX_PASSWORD.
// Exit status: 0 done (check: nothing missing), 1 items missing or a database
// error, 2 usage.

#include "Database.h"
#include "DatabaseError.h"
#include "Schema.h"
#include "SchemaCheck.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace precifix;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3 || !QStringList{"check", "create"}.contains(args[0]) ||
        !QStringList{"store", "support"}.contains(args[1])) {
        err << "usage: precifix-schema check|create store|support DATABASE\n";
        return 2;
    }
    const auto kind =
        args[1] == "store" ? schema::DatabaseKind::Store : schema::DatabaseKind::Support;
    try {
        db::Database db;
        db.setDatabaseName(args[2]);
        const QString user = qEnvironmentVariable("PRECIFIX_USER", "SYSDBA");
        db.setCredentials(user, qEnvironmentVariable("PRECIFIX_PASSWORD"));
        if (args[0] == "create") {
            db.create();
            schema::CreateSchema(db, kind);
            out << "created " << args[2] << '\n';
            return 0;
        }
        db.connect();
        const QStringList missing = schema::MissingSchemaItems(db, kind);
        for (const QString& item : missing) out << "missing " << item << '\n';
        if (missing.isEmpty()) out << args[2] << ": nothing missing\n";
        return missing.isEmpty() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "precifix-schema: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
