#pragma once

#include "Attachment.h"
#include "DatabaseError.h"
#include "Result.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Firebird {
class ITransaction;
}  // namespace Firebird

namespace precifix::db {

// Named parameter values: {{"Codigo", 1000001}, {"Loja", "VALDOR"}}. Names
// compare case-insensitively; a name may occur several times in a statement.
// Values: int, qint64, double, bool, QString, QDate, QTime, QDateTime, or an
// empty QVariant for NULL.
using Params = std::vector<std::pair<QString, QVariant>>;

// The connection to one Firebird database (the window's `AIBOrvek`).
//
// The database name is a plain file path for embedded access, or
// "host:path" / "host/port:path" for a server. Every statement runs in its
// own short transaction, committed at once, unless it runs inside
// inTransaction. Failures are DatabaseError; no message carries the password.
//
// The connection keeps the attachment of every database it has been on,
// with the statements prepared there, until disconnect(): a switch leaves
// the database it is on and connects to the next one as before, but
// connecting to a database it already holds an attachment for only selects
// that attachment. Attachments are kept for one login (user, password,
// character set) at a time.
//
// A link to the database found gone when a transaction is being started
// (a server restarted since the last statement) costs nothing: nothing of
// the transaction ran, so the connection attaches again, once, and goes on.
// A link lost after a statement of the transaction ran, or while it was being
// committed, fails the statement, which reports the database by name; the
// connection is then down, and the next statement connects to the same
// database again once before it fails.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& databaseName() const { return name_; }
    void setDatabaseName(const QString& name);  // throws DatabaseError while connected

    // Replaces the connection parameters entirely ("user_name=", "password=");
    // they take effect at the next connect.
    void setCredentials(const QString& user, const QString& password);
    const QString& userName() const { return user_; }

    // Connection character set (UTF8, WIN1252, ISO8859_1 or NONE).
    const QString& charset() const { return charset_; }
    void setCharset(const QString& charset);

    void connect();
    // Closes the connection and every attachment it keeps. Never throws; an
    // attachment whose link is gone is dropped.
    void disconnect();
    bool connected() const { return current_ != nullptr; }
    // Points the connection at another database: leave the one it is on, set
    // the name, connect. Callers that move between stores use this.
    void switchTo(const QString& name);

    // A read-only connection starts every transaction read-only, on whatever
    // database it is pointed at: the server itself refuses every write, from
    // whichever statement, procedure or trigger it comes. For runs that must
    // change nothing.
    void setReadOnly(bool on) { readOnly_ = on; }
    bool readOnly() const { return readOnly_; }

    // Creates the database named databaseName() (dialect 3, the connection
    // character set as its default) and leaves it connected. For tests and
    // tools; forced writes are off.
    void create(int pageSize = 8192);

    Result query(const QString& sql, const Params& params = {});
    // Returns the number of rows the statement changed.
    qint64 execute(const QString& sql, const Params& params = {});
    // The server's plan for the statement (":Name" markers as parameters).
    QString plan(const QString& sql);

    // Runs `work` with every statement in one transaction, committed when it
    // returns and rolled back when it throws. For bulk work of the tools.
    void inTransaction(const std::function<void()>& work);

    // Called with every statement, the database it goes to and its values,
    // before it runs: to see what a window asks of the database (the
    // benchmarks replay it on bare attachments). None by default.
    using StatementLog =
        std::function<void(const QString& database, const QString& sql, const Params& params)>;
    void setStatementLog(StatementLog log) { log_ = std::move(log); }

private:
    AttachmentKey key() const;
    void open(bool create, int pageSize);
    void leave();
    Attachment& attached();
    // Starts a transaction on the attachment the connection is on. A link
    // found lost here, before any statement of the transaction ran, is made
    // good once by attaching again; a loss after that is the caller's failure.
    Firebird::ITransaction* begin();
    // The failure as the statement reports it; a lost link also takes the
    // connection down, to be connected again by the next statement.
    DatabaseError reported(const DatabaseError& failure);
    Result run(const QString& sql, const Params& params, qint64* affected);

    QString name_;
    QString user_;
    QString password_;
    QString charset_;
    std::map<AttachmentKey, std::unique_ptr<Attachment>> kept_;
    Attachment* current_ = nullptr;  // the kept attachment the connection is on
    // The link to name_ was lost: the next statement connects again first.
    bool reconnect_ = false;
    Firebird::ITransaction* transaction_ = nullptr;  // set inside inTransaction
    bool readOnly_ = false;
    StatementLog log_;
    std::vector<unsigned char> out_;  // the output message, kept between statements
};

}  // namespace precifix::db
