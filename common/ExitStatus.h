#pragma once

#include <sysexits.h>

namespace precifix::exit_status {

// The exit statuses of every command, by cause: a scheduled job or a script
// tells from the number alone whether to retry, fix the configuration or
// look at the data. Above 2 they are the sysexits.h numbers; an interrupted
// command ends as the shell reports a process ended by the signal.
inline constexpr int kDone = 0;
inline constexpr int kNotAllDone = 1;  // some line refused (batch), items missing (check)
inline constexpr int kUsage = 2;       // the command line, or a request the command cannot run
inline constexpr int kDataError = EX_DATAERR;        // 65: an input holds what it cannot read
inline constexpr int kNoInput = EX_NOINPUT;          // 66: an input file cannot be opened
inline constexpr int kUnavailable = EX_UNAVAILABLE;  // 69: a database or server is away
inline constexpr int kCantCreate = EX_CANTCREAT;     // 73: an output file cannot be written
inline constexpr int kNoPermission = EX_NOPERM;      // 77: the user may not do it
inline constexpr int kConfig = EX_CONFIG;            // 78: the configuration is missing or wrong
inline constexpr int kSignalBase = 128;              // 130 for SIGINT, 143 for SIGTERM

}  // namespace precifix::exit_status
