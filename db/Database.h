#pragma once

#include "Result.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Firebird {
class IAttachment;
class IStatement;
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
    void disconnect();  // never throws; a broken attachment is dropped
    bool connected() const { return attachment_ != nullptr; }
    // Points the connection at another database: disconnect, set the name,
    // connect. Callers that move between stores use this.
    void switchTo(const QString& name);

    // Creates the database named databaseName() (dialect 3, the connection
    // character set as its default) and leaves it connected. For tests and
    // tools; forced writes are off.
    void create(int pageSize = 8192);

    Result query(const QString& sql, const Params& params = {});
    // Returns the number of rows the statement changed.
    qint64 execute(const QString& sql, const Params& params = {});

    // Runs `work` with every statement in one transaction, committed when it
    // returns and rolled back when it throws. For bulk work of the tools.
    void inTransaction(const std::function<void()>& work);

    // Called with each statement and its values just before it runs: for a
    // trace of what an operation sends, or to replay it.
    std::function<void(const QString& sql, const Params& params)> onStatement;

private:
    struct Prepared {
        Firebird::IStatement* statement = nullptr;
        QStringList names;
    };
    Prepared& prepare(const QString& sql, bool named, Firebird::ITransaction* transaction);
    Result run(const QString& sql, const Params& params, qint64* affected);
    void attach(bool createNew, int pageSize);
    void dropStatements();

    QString name_;
    QString user_;
    QString password_;
    QString charset_;
    Firebird::IAttachment* attachment_ = nullptr;
    Firebird::ITransaction* transaction_ = nullptr;  // set inside inTransaction
    std::map<std::pair<QString, bool>, Prepared> prepared_;
};

}  // namespace precifix::db
