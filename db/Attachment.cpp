/*
 * Opens or creates a database through the client library and keeps the statements prepared on it.
 * The constructor packs login and character set into a parameter block and turns a client failure
 * into a DatabaseError. prepare() looks a text up by address, then by content, and asks the server
 * when both miss. byText_ holds bare pointers to statements that prepared_ owns, so the two are
 * emptied together, and before the attachment they belong to is closed.
 */
#include "Attachment.h"

#include "ClientLibrary.h"
#include "MessageBuffers.h"
#include "NamedParameters.h"

#include <tuple>

namespace precifix::db {

using namespace Firebird;
using client::Ref;
using client::Status;

namespace {

// A long session keeps only its recent statements.
constexpr size_t kMaxStatements = 64;

}  // namespace

bool AttachmentKey::operator<(const AttachmentKey& other) const {
    // Fields are compared as written, so a charset spelled "utf8" makes another key than "UTF8";
    // callers pass the normalized name.
    return std::tie(database, user, password, charset) <
           std::tie(other.database, other.user, other.password, other.charset);
}

PreparedStatement::~PreparedStatement() {
    if (statement) client::EndOrDrop(statement, &IStatement::free<ThrowStatusWrapper>);
}

// charset_ is built first, so an unsupported name throws before the server is contacted.
// `pageSize` counts only with `create`.
Attachment::Attachment(const AttachmentKey& key, bool create, int pageSize)
    : charset_(key.charset) {
    if (key.database.trimmed().isEmpty()) {
        throw DatabaseError(QStringLiteral("Nome do banco de dados não informado"));
    }
    Status status;
    try {
        IUtil* util = client::Master()->getUtilInterface();
        Ref<IXpbBuilder> dpb(util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        if (!key.user.isEmpty())
            dpb->insertString(&status, isc_dpb_user_name, key.user.toUtf8().constData());
        if (!key.password.isEmpty()) {
            dpb->insertString(&status, isc_dpb_password, key.password.toUtf8().constData());
        }
        const QByteArray charset = charset_.name().toLatin1();
        dpb->insertString(&status, isc_dpb_lc_ctype, charset.constData());
        if (create) {
            dpb->insertInt(&status, isc_dpb_page_size, pageSize);
            dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
            dpb->insertString(&status, isc_dpb_set_db_charset, charset.constData());
            dpb->insertInt(&status, isc_dpb_force_write, 0);
        }
        Ref<IProvider> provider(client::Master()->getDispatcher());
        const QByteArray name = key.database.toUtf8();
        const unsigned length = dpb->getBufferLength(&status);
        const unsigned char* buffer = dpb->getBuffer(&status);
        attachment_ = create ? provider->createDatabase(&status, name.constData(), length, buffer)
                             : provider->attachDatabase(&status, name.constData(), length, buffer);
    } catch (const FbException& e) {
        throw client::ToError(
            e, QStringLiteral("Não foi possível %1 o banco de dados \"%2\".")
                   .arg(create ? QStringLiteral("criar") : QStringLiteral("abrir"), key.database));
    }
}

Attachment::~Attachment() {
    byText_.clear();
    prepared_.clear();
    client::EndOrDrop(attachment_, &IAttachment::detach<ThrowStatusWrapper>);
}

PreparedStatement& Attachment::prepare(const QString& sql, bool named, ITransaction* transaction) {
    // A QString copy shares its characters, so a literal passed again has the address stored with
    // its key. The length is compared too, since a shorter text can begin at the same address.
    if (auto it = byText_.find({sql.constData(), named}); it != byText_.end()) {
        if (it->second.first == sql.size()) return *it->second.second;
    }
    const auto key = std::make_pair(sql, named);
    if (auto it = prepared_.find(key); it != prepared_.end()) return *it->second;
    // With 64 statements held, the next new one empties the cache and becomes its first entry.
    // References returned earlier end here, so a caller must not hold one across another
    // prepare().
    if (prepared_.size() >= kMaxStatements) {
        byText_.clear();
        prepared_.clear();
    }
    PositionalStatement positional;
    if (named) {
        positional = ToPositional(sql);
    } else {
        positional.sql = sql;  // statements without values pass as written (procedure bodies)
    }
    Status status;
    IStatement* statement =
        attachment_->prepare(&status, transaction, 0, positional.sql.toUtf8().constData(),
                             SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    auto prepared = std::make_unique<PreparedStatement>();
    // Owned from here on: if describing the output throws, the destructor frees the statement.
    prepared->statement = statement;
    prepared->names = positional.names;
    prepared->input = std::make_unique<InputFormat>();
    prepared->output = std::make_unique<OutputFormat>();
    DescribeOutput(&status, statement, *prepared->output);
    prepared->hasCursor = statement->getFlags(&status) & IStatement::FLAG_HAS_CURSOR;
    const auto it = prepared_.emplace(key, std::move(prepared)).first;
    const QString& text = it->first.first;
    // The address comes from the map's own key, whose node stays in place when other statements
    // are added.
    byText_[{text.constData(), named}] = {text.size(), it->second.get()};
    return *it->second;
}

}  // namespace precifix::db
