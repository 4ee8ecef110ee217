#pragma once

#include <QString>

namespace precifix {

// The database password of a command run in the host's place: the
// environment variable PRECIFIX_PASSWORD when it is set, else asked on the
// terminal without echo (or read as the first line of standard input when
// that is no terminal). It is never taken from the command line, where
// anyone listing the processes would read it.
QString HostPassword(const QString& user);

}  // namespace precifix
