#pragma once

#include <QTextStream>

namespace precifix {

// SIGINT and SIGTERM while a command works on the databases. The database
// client's own handlers still run first: they shut its attachments down, so
// the statement running fails, a save in progress is rolled back whole and
// the run stops there as after any database failure (a batch still writes
// its list). The command then ends with 128 and the signal's number. A
// second signal ends the program at once.
class Interruption {
public:
    // Once the window is open: the client installs its handlers when it
    // first attaches, and this one goes over them. `input` is a descriptor the
    // command reads its work from (a session's script); a signal ends it as
    // its end would, so a command waiting there for more ends too.
    static void watch(int input = -1);

    // The signal received since watch(), or 0.
    static int received();

    // After the work, when a signal came: "PROGRAM: interrompido por SIGINT"
    // on `err`, both streams flushed, and the program ends at once with 130
    // or 143. The client shut itself down on the signal; its exit handlers
    // would call into what it already took down.
    static void endIfInterrupted(QTextStream& out, QTextStream& err, const char* program);
};

}  // namespace precifix
