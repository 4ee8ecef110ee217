#include "FailureStatus.h"

#include "DatabaseError.h"
#include "ExitStatus.h"

#include <ibase.h>

#include <cerrno>

namespace precifix::db {

int FailureStatus(const std::exception& failure, NamedBy namedBy) {
    using namespace exit_status;
    const auto* e = dynamic_cast<const DatabaseError*>(&failure);
    // What the window reads before it connects: the configuration files.
    if (!e) return kConfig;
    const bool byUser = namedBy == NamedBy::CommandLine;
    if (e->connectionLost() || e->gdsCode() == isc_unavailable) return kUnavailable;
    if (e->gdsCode() == isc_login || e->gdsCode() == isc_no_priv || e->systemError() == EACCES ||
        e->systemError() == EPERM)
        return kNoPermission;
    if (e->systemError() == ENOENT || e->systemError() == ENOTDIR)
        return byUser ? kNoInput : kConfig;
    // A file that is no database, or a truncated one.
    if (e->gdsCode() == isc_bad_db_format || (e->gdsCode() == isc_io_error && !e->systemError()))
        return byUser ? kDataError : kConfig;
    // This layer's own refusals before the database is asked: no database
    // name, a character set it does not know.
    if (e->gdsCode() == 0) return kConfig;
    return kUnavailable;
}

int FailureStatus(const std::exception_ptr& failure, NamedBy namedBy) {
    if (!failure) return exit_status::kUnavailable;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return FailureStatus(e, namedBy);
    } catch (...) {
        return exit_status::kUnavailable;
    }
}

}  // namespace precifix::db
