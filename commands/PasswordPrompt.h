#pragma once

#include <QString>

#include <optional>

namespace precifix {

// The database password of a command run in the host's place: the
// environment variable PRECIFIX_PASSWORD when it is set, else asked on the
// terminal the command runs in (/dev/tty, so standard input may hold
// something else) without echo. It is never taken from the command line,
// where anyone listing the processes would read it.
//
// The echo comes back however the prompt ends: Enter, the end of input, or
// SIGINT, SIGTERM, SIGHUP or SIGQUIT, which then end the program as they
// would have. Nothing when there is no terminal to ask on (a scheduled job
// without PRECIFIX_PASSWORD): the command fails at once instead of waiting.
std::optional<QString> HostPassword(const QString& user);

}  // namespace precifix
