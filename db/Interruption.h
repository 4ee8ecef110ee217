#pragma once

#include <QTextStream>

namespace precifix::db {

// SIGINT and SIGTERM while a command works on the databases. The database
// client installs handlers of its own that shut its attachments down and
// keep the process alive. Watched once the client is in place, its handlers
// still run: the statement running fails, a save in progress is rolled back
// whole and the work stops there as after any database failure (a batch
// still writes its list); the command then ends with 128 and the signal's
// number. Watched before, the signal ends the program as it would without
// the client. A second signal ends the program at once. The client's
// shutdown alone is no sure stop (a statement that finds its link gone
// attaches again): a command that runs many steps also checks received()
// between them.
class Interruption {
public:
    // The client installs its handlers when it first attaches. `input` is a descriptor the
    // command reads its work from (a session's script); a signal ends it as
    // its end would, so a command waiting there for more ends too.
    static void watch(int input = -1);

    // The signal received since watch(), or 0; its name ("SIGINT").
    static int received();
    static const char* receivedName();

    // After the work, when a signal came: "PROGRAM: interrompido por SIGINT"
    // on `err`, both streams flushed, and the program ends at once with 130
    // or 143. The client shut itself down on the signal; its exit handlers
    // would call into what it already took down.
    static void endIfInterrupted(QTextStream& out, QTextStream& err, const char* program);
};

}  // namespace precifix::db
