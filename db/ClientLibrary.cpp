#include "ClientLibrary.h"

namespace precifix::db::client {

using namespace Firebird;

namespace {

// Codes that say the attachment can no longer be used: the network link or
// the server went away, or the server shut the database or the attachment.
// A new attachment may succeed once the server is back.
bool MeansLinkGone(ISC_STATUS code) {
    switch (code) {
        case isc_network_error:       // "Unable to complete network request to host"
        case isc_net_read_err:        // "Error reading data from the connection."
        case isc_net_write_err:       // "Error writing data to the connection."
        case isc_lost_db_connection:  // "Connection lost to database"
        case isc_conn_lost:           // "Connection lost to pipe server"
        case isc_att_shutdown:        // "connection shutdown"
        case isc_shutdown:            // "database ... shutdown"
        case isc_bad_db_handle:       // "invalid database handle (no active connection)"
        case isc_connect_reject:      // "connection rejected by remote interface": a server
                                      // going down answers a new attachment so
            return true;
        default:
            return false;
    }
}

// Codes that say another transaction changed or holds the row written. The
// server reports them in pairs ("deadlock" then "update conflicts with
// concurrent update"; "lock conflict on no wait transaction" then "lock
// time-out on wait transaction"); any of them is enough.
bool MeansConcurrentUpdate(ISC_STATUS code) {
    switch (code) {
        case isc_deadlock:
        case isc_update_conflict:
        case isc_lock_conflict:
        case isc_lock_timeout:
            return true;
        default:
            return false;
    }
}

// Whether any gds code of the status vector says `means`.
bool Says(const ISC_STATUS* vector, bool (*means)(ISC_STATUS)) {
    for (const ISC_STATUS* p = vector; *p != isc_arg_end;) {
        const ISC_STATUS type = *p++;
        if (type == isc_arg_cstring) {
            p += 2;  // length and text
            continue;
        }
        if (type == isc_arg_gds && means(*p)) return true;
        ++p;
    }
    return false;
}

// The operating system's error number in the status vector, 0 when none.
int SystemError(const ISC_STATUS* vector) {
    for (const ISC_STATUS* p = vector; *p != isc_arg_end;) {
        const ISC_STATUS type = *p++;
        if (type == isc_arg_cstring) {
            p += 2;
            continue;
        }
        if (type == isc_arg_unix) return static_cast<int>(*p);
        ++p;
    }
    return 0;
}

}  // namespace

IMaster* Master() { return fb_get_master_interface(); }

DatabaseError ToError(const FbException& e, const QString& context) {
    IStatus* status = e.getStatus();
    char text[2048] = {};
    Master()->getUtilInterface()->formatStatus(text, sizeof text - 1, status);
    const ISC_STATUS* vector = status->getErrors();
    const long gds = (vector[0] == isc_arg_gds) ? static_cast<long>(vector[1]) : 0;
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    QString message = QString::fromUtf8(text).trimmed();
    if (!context.isEmpty()) message = context + QStringLiteral("\n") + message;
    return DatabaseError(message, sqlCode, gds, Says(vector, MeansLinkGone),
                         Says(vector, MeansConcurrentUpdate), SystemError(vector));
}

void Rollback(ITransaction* transaction) {
    EndOrDrop(transaction, &ITransaction::rollback<ThrowStatusWrapper>);
}

}  // namespace precifix::db::client
