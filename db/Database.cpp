/*
 * Runs SQL on one current attachment while keeping those of other databases open under the same
 * login. A statement joins the transaction that inTransaction() holds open, or else gets its own,
 * committed once its rows have been read. Client failures are turned into DatabaseError and pass
 * through reported(), which on a lost link marks every kept attachment lost and sets reconnect_,
 * so that the next attached() opens a new one. Name, login and character set are read when an
 * attachment is opened, so they have to be set before connect().
 */
#include "Database.h"

#include "ClientLibrary.h"
#include "ConnectionCharset.h"
#include "DatabaseError.h"
#include "MessageBuffers.h"

namespace precifix::db {

using namespace Firebird;
using client::Ref;
using client::Rollback;
using client::Status;
using client::ToError;

namespace {

// Read committed, waiting a little for a row another statement holds.
std::vector<unsigned char> TransactionParameters(bool readOnly) {
    Status status;
    Ref<IXpbBuilder> tpb(
        client::Master()->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0));
    tpb->insertTag(&status, readOnly ? isc_tpb_read : isc_tpb_write);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    tpb->insertTag(&status, isc_tpb_wait);
    // In seconds. Without this limit a waiting transaction would wait for the other one to end,
    // however long that takes.
    tpb->insertInt(&status, isc_tpb_lock_timeout, 10);
    const unsigned char* b = tpb->getBuffer(&status);
    // Copied, because the buffer belongs to the builder, which is disposed of on return.
    return {b, b + tpb->getBufferLength(&status)};
}

ITransaction* Begin(ThrowStatusWrapper* st, IAttachment* att, bool readOnly) {
    // The same for every transaction: built once.
    static const std::vector<unsigned char> write = TransactionParameters(false);
    static const std::vector<unsigned char> read = TransactionParameters(true);
    const std::vector<unsigned char>& tpb = readOnly ? read : write;
    return att->startTransaction(st, static_cast<unsigned>(tpb.size()), tpb.data());
}

}  // namespace

Database::Database() : charset_(QStringLiteral("UTF8")) {}

Database::~Database() { disconnect(); }

void Database::setDatabaseName(const QString& name) {
    if (connected() && name != name_) {
        throw DatabaseError(
            QStringLiteral("Não é possível trocar o banco de dados com a conexão aberta"));
    }
    // A loss is made good on the database that was lost, not on another.
    if (name != name_) reconnect_ = false;
    name_ = name;
}

void Database::setCredentials(const QString& user, const QString& password) {
    // An open attachment keeps the login it was made with. The new one counts from the next
    // open(), including one that follows a lost link.
    user_ = user;
    password_ = password;
}

void Database::setCharset(const QString& charset) {
    // Stores the normalised name, so that "utf-8" and "UTF8" both become "UTF8" and find the same
    // kept attachment.
    charset_ = ConnectionCharset(charset).name();  // throws for one we cannot convert
}

AttachmentKey Database::key() const { return {name_, user_, password_, charset_}; }

void Database::connect() {
    if (!connected()) open(false, 0);
}

void Database::create(int pageSize) {
    if (connected()) throw DatabaseError(QStringLiteral("A conexão já está aberta"));
    open(true, pageSize);
}

void Database::open(bool create, int pageSize) {
    reconnect_ = false;
    const AttachmentKey wanted = key();
    auto it = kept_.find(wanted);
    // Creating a database cannot be met by an attachment already kept, and a lost one is of no
    // more use. Either is destroyed before the new one is made.
    if (it != kept_.end() && (create || it->second->lost())) {
        kept_.erase(it);
        it = kept_.end();
    }
    if (it == kept_.end()) {
        try {
            it =
                kept_.emplace(wanted, std::make_unique<Attachment>(wanted, create, pageSize)).first;
        } catch (const DatabaseError& e) {
            // A server that cannot be reached now may be back for the next statement.
            reconnect_ = e.connectionLost();
            throw;
        }
    }
    current_ = it->second.get();
    // Attachments of another login are not kept for it.
    std::erase_if(kept_, [&](const auto& kept) { return !kept.first.sameLogin(wanted); });
}

// Lets go of the current attachment without closing it: it stays in kept_, where a later open()
// finds it with its prepared statements. The transaction is rolled back first, since it runs on
// that attachment.
void Database::leave() {
    if (transaction_) {
        Rollback(transaction_);
        transaction_ = nullptr;
    }
    current_ = nullptr;
    reconnect_ = false;
}

void Database::disconnect() {
    leave();
    kept_.clear();
}

void Database::switchTo(const QString& name) {
    leave();
    setDatabaseName(name);
    connect();
}

Attachment& Database::attached() {
    if (!current_ && reconnect_) {
        // Once; its failure is this statement's, and the next one tries again.
        try {
            open(false, 0);
        } catch (...) {
            // open() has cleared the flag and sets it again only for a lost link; here it is set
            // after any failure, or the next statement would not try again.
            reconnect_ = true;
            throw;
        }
    }
    if (!current_) {
        throw DatabaseError(
            QStringLiteral("O banco de dados \"%1\" não está conectado").arg(name_));
    }
    return *current_;
}

DatabaseError Database::reported(const DatabaseError& failure) {
    // An ordinary failure, such as a refused statement, leaves the attachment and any open
    // transaction as they are.
    if (!failure.connectionLost()) return failure;
    // A server that went away took every attachment to it along; those to
    // other databases are cheap to open again, so none is trusted.
    for (auto& [key, attachment] : kept_) attachment->markLost();
    leave();
    reconnect_ = true;
    return failure.withMessage(
        QStringLiteral("A conexão com o banco de dados \"%1\" foi perdida.\n").arg(name_) +
        failure.message());
}

// Starting a transaction is the one point where a lost link is repaired within the same call,
// since no work can be lost with it. A second failure goes to the caller.
ITransaction* Database::begin() {
    try {
        Status status;
        return Begin(&status, attached().get(), readOnly_);
    } catch (const FbException& e) {
        const DatabaseError lost = reported(ToError(e));
        // From here on reported() has already set reconnect_, so attached() below opens a new
        // attachment instead of returning the lost one.
        if (!lost.connectionLost()) throw lost;
        // Nothing of the transaction ran: attach again, once, and start it
        // there. A server still away is reported as the loss found.
        Attachment* again = nullptr;
        try {
            again = &attached();
        } catch (const DatabaseError& reopening) {
            if (reopening.connectionLost()) throw lost;
            throw;
        }
        try {
            Status status;
            return Begin(&status, again->get(), readOnly_);
        } catch (const FbException& failure) {
            throw reported(ToError(failure));
        }
    }
}

Result Database::run(const QString& sql, const Params& params, qint64* affected) {
    attached();
    if (log_) log_(name_, sql, params);
    Status status;
    ITransaction* own = transaction_ ? nullptr : begin();
    // Taken only after begin(), which may have replaced the attachment that attached() returned
    // above.
    Attachment& attachment = *current_;
    try {
        ITransaction* tra = transaction_ ? transaction_ : own;
        // Without parameters the text passes as written, so a ':' that belongs to the statement
        // itself is not read as the start of a name.
        PreparedStatement& p = attachment.prepare(sql, !params.empty(), tra);
        const ConnectionCharset& cs = attachment.charset();
        InputMessage in;
        BuildInput(&status, p.statement, p.names, params, cs, *p.input, in);
        const OutputFormat& output = *p.output;
        Result result(output.columns);
        // Every fetch and execution writes the whole message: the buffer of the
        // last statement serves again, neither allocated nor cleared.
        if (out_.size() < output.length) out_.resize(output.length);
        unsigned char* const out = out_.data();
        if (p.hasCursor) {
            IResultSet* cursor = p.statement->openCursor(&status, tra, in.meta, in.buffer.data(),
                                                         output.meta.get(), 0);
            try {
                while (cursor->fetchNext(&status, out) == IStatus::RESULT_OK) {
                    result.append(ReadRow(&status, output, out, attachment.get(), tra, cs));
                }
                cursor->close(&status);
            } catch (...) {
                // Reached when a fetch, a row or the close fails. A successful close() already
                // gives up the cursor, so it is released only here.
                cursor->release();
                throw;
            }
        } else {
            // A statement without a cursor gives at most one row, and only if it has an output
            // format.
            p.statement->execute(&status, tra, in.meta, in.buffer.data(), output.meta.get(), out);
            if (output.meta.get()) {
                result.append(ReadRow(&status, output, out, attachment.get(), tra, cs));
            }
        }
        if (affected) *affected = static_cast<qint64>(p.statement->getAffectedRecords(&status));
        // Rows are complete in `result` by now, so ending the transaction takes nothing from them.
        // Clearing `own` keeps the handlers below from rolling back what was committed; if the
        // commit throws, it is still set and they do.
        if (own) {
            own->commit(&status);
            own = nullptr;
        }
        return result;
    } catch (const FbException& e) {
        // Has to happen here because reported() ends only transaction_. A failure inside
        // inTransaction() is left for that method to undo.
        if (own) Rollback(own);
        throw reported(ToError(e));
    } catch (...) {
        if (own) Rollback(own);
        throw;
    }
}

Result Database::query(const QString& sql, const Params& params) {
    return run(sql, params, nullptr);
}

qint64 Database::execute(const QString& sql, const Params& params) {
    qint64 affected = 0;
    run(sql, params, &affected);
    return affected;
}

QString Database::plan(const QString& sql) {
    attached();
    Status status;
    ITransaction* own = transaction_ ? nullptr : begin();
    Attachment& attachment = *current_;
    try {
        // Always read as having ":Name" parameters, since the plan is asked for without their
        // values.
        PreparedStatement& p = attachment.prepare(sql, true, transaction_ ? transaction_ : own);
        const QString plan = QString::fromUtf8(p.statement->getPlan(&status, false)).trimmed();
        if (own) own->commit(&status);
        return plan;
    } catch (const FbException& e) {
        if (own) Rollback(own);
        throw reported(ToError(e));
    } catch (...) {
        if (own) Rollback(own);  // a statement the layer cannot describe
        throw;
    }
}

void Database::inTransaction(const std::function<void()>& work) {
    attached();
    if (transaction_) {
        // The outer call alone commits or rolls back, so an exception from nested work undoes
        // everything only if it gets as far as that call.
        work();  // already inside one
        return;
    }
    Status status;
    transaction_ = begin();
    try {
        work();
        ITransaction* t = transaction_;
        // Cleared before the commit, so that after a failed one the outer handler does not roll
        // back the same transaction a second time.
        transaction_ = nullptr;
        if (!t) {
            // The work left the database, or its link was lost: nothing is committed.
            throw DatabaseError(
                QStringLiteral("A transação no banco de dados \"%1\" foi desfeita").arg(name_));
        }
        try {
            t->commit(&status);
        } catch (const FbException& e) {
            Rollback(t);
            throw reported(ToError(e));
        }
    } catch (...) {
        // Already null when the link was lost during the work, because leave() has ended the
        // transaction by then.
        if (transaction_) {
            Rollback(transaction_);
            transaction_ = nullptr;
        }
        throw;
    }
}

}  // namespace precifix::db
