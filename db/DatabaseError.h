#pragma once

#include <QString>

#include <stdexcept>

namespace precifix::db {

// A failure reported by the database (or by this layer on its behalf): the
// database's own message, its SQLCODE and the first gds code of the status
// vector. Messages name the database but never the connection parameters.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, int sqlCode = 0, long gdsCode = 0,
                           bool connectionLost = false, bool concurrentUpdate = false,
                           int systemError = 0);

    // The whole message; what() ends at a NUL the message may hold.
    QString message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }
    // The link to the database or its server is gone (network failure,
    // server stopped, attachment shut down): a new attachment may work.
    bool connectionLost() const { return connectionLost_; }
    // Another transaction changed or holds a row the statement writes
    // (update conflict, deadlock, lock conflict, lock time-out): the
    // statement changed nothing, and the same work may succeed once the
    // other transaction has ended.
    bool concurrentUpdate() const { return concurrentUpdate_; }
    // The operating system's error number the database reported (ENOENT for
    // a database file that is not there, EACCES for one it may not open); 0
    // when it reported none.
    int systemError() const { return systemError_; }
    // The same failure told in other words: every mark kept.
    DatabaseError withMessage(const QString& message) const {
        return DatabaseError(message, sqlCode_, gdsCode_, connectionLost_, concurrentUpdate_,
                             systemError_);
    }
    // The name shown as the failure's class in the error log.
    virtual QString className() const { return QStringLiteral("DatabaseError"); }

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
    bool connectionLost_;
    bool concurrentUpdate_;
    int systemError_;
};

// A column value that cannot be read as the type asked for ("abc" as an integer).
class ConversionError final : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    QString className() const override { return QStringLiteral("ConversionError"); }
};

}  // namespace precifix::db
