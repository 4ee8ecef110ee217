#pragma once

#include <exception>

namespace precifix::db {

// Who named the database a command could not open or use: the command line
// (a file the user gave), or the configuration (dbconfig.ini, precifix.ini).
enum class NamedBy { CommandLine, Configuration };

// The exit status of a command that a failure stopped, by its cause: a
// server or link away (69), a login or file the user may not use (77), a
// database file that is not there or is no database (66 and 65 when the
// command line named it, 78 when the configuration did), a database the
// configuration names badly or a configuration file that cannot be read
// (78); any other database failure is taken for a database out of reach.
int FailureStatus(const std::exception& failure, NamedBy namedBy);
int FailureStatus(const std::exception_ptr& failure, NamedBy namedBy);

}  // namespace precifix::db
