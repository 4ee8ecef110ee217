#pragma once

#include "ConnectionCharset.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>

namespace Firebird {
class IAttachment;
class IStatement;
class ITransaction;
}  // namespace Firebird

namespace precifix::db {

struct InputFormat;
struct OutputFormat;

// What an attachment is opened with. A kept attachment serves only the same
// database, user, password and character set, so that a connection given
// other credentials never goes on under the login of the previous ones.
struct AttachmentKey {
    QString database;
    QString user;
    QString password;
    QString charset;

    bool sameLogin(const AttachmentKey& other) const {
        return user == other.user && password == other.password && charset == other.charset;
    }
    bool operator<(const AttachmentKey& other) const;
};

// A statement prepared on an attachment, with what each execution needs.
struct PreparedStatement {
    PreparedStatement() = default;
    ~PreparedStatement();  // frees the statement; one whose link is gone is dropped
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    Firebird::IStatement* statement = nullptr;
    QStringList names;  // of the parameters, in the order of the markers
    std::unique_ptr<InputFormat> input;
    std::unique_ptr<OutputFormat> output;
    bool hasCursor = false;
};

// One open attachment to a database and the statements prepared on it. The
// connection keeps one per database it has been on, so that moving between
// stores neither attaches again nor prepares its statements again.
class Attachment {
public:
    // Attaches to (or creates) the database of `key`. Throws DatabaseError,
    // whose message names the database.
    Attachment(const AttachmentKey& key, bool create, int pageSize);
    ~Attachment();  // detaches; a link that is gone is dropped
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    Firebird::IAttachment* get() const { return attachment_; }
    const ConnectionCharset& charset() const { return charset_; }

    // The statement `sql` prepared once on this attachment. `named`: its
    // parameters are written ":Name" (else it passes as written). Throws the
    // client library's failure.
    PreparedStatement& prepare(const QString& sql, bool named, Firebird::ITransaction* transaction);

    // Set when a failure showed that the link to the database is gone; the
    // connection then attaches anew rather than use this one again.
    bool lost() const { return lost_; }
    void markLost() { lost_ = true; }

private:
    Firebird::IAttachment* attachment_ = nullptr;
    ConnectionCharset charset_;
    std::map<std::pair<QString, bool>, std::unique_ptr<PreparedStatement>> prepared_;
    // The same statements by the address of the text the key holds: a
    // statement written in the code comes back with the same text, found
    // without comparing it. The key keeps that text alive and unchanged.
    std::map<std::pair<const QChar*, bool>, std::pair<qsizetype, PreparedStatement*>> byText_;
    bool lost_ = false;
};

}  // namespace precifix::db
