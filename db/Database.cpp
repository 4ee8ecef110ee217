#include "Database.h"

#include "ConnectionCharset.h"
#include "DatabaseError.h"
#include "NamedParameters.h"

#include <firebird/Interface.h>

#include <cmath>
#include <cstring>

namespace precifix::db {

using namespace Firebird;

namespace {

IMaster* Master() { return fb_get_master_interface(); }

// Releases a reference-counted client object at the end of a scope.
template <class T>
struct Ref {
    T* p = nullptr;
    Ref() = default;
    explicit Ref(T* ptr) : p(ptr) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (!p) return;
        if constexpr (requires { p->release(); }) {
            p->release();
        } else {
            p->dispose();
        }
    }
    T* operator->() const { return p; }
    T* get() const { return p; }
};

// Throwing status for one call sequence.
class Status {
public:
    Status() : status_(Master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    IStatus* status_;
    ThrowStatusWrapper wrapper_;
};

DatabaseError ToError(const FbException& e, const QString& context = {}) {
    IStatus* status = e.getStatus();
    char text[2048] = {};
    Master()->getUtilInterface()->formatStatus(text, sizeof text - 1, status);
    const ISC_STATUS* vector = status->getErrors();
    const long gds = (vector[0] == isc_arg_gds) ? static_cast<long>(vector[1]) : 0;
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    QString message = QString::fromUtf8(text).trimmed();
    if (!context.isEmpty()) message = context + QStringLiteral("\n") + message;
    return DatabaseError(message, sqlCode, gds);
}

const QDate kDateBase(1858, 11, 17);  // day 0 of the database's date numbering

ISC_DATE EncodeDate(QDate d) { return static_cast<ISC_DATE>(kDateBase.daysTo(d)); }
QDate DecodeDate(ISC_DATE d) { return kDateBase.addDays(d); }
ISC_TIME EncodeTime(QTime t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
QTime DecodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

template <class T>
void Put(unsigned char* buffer, unsigned offset, T value) {
    std::memcpy(buffer + offset, &value, sizeof value);
}

template <class T>
T Get(const unsigned char* buffer, unsigned offset) {
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

const QVariant* Find(const Params& params, const QString& name) {
    for (const auto& [key, value] : params) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return &value;
    }
    return nullptr;
}

// The input message: each parameter described by the value it is given.
struct InputMessage {
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

void BuildInput(ThrowStatusWrapper* st, IStatement* stmt, const QStringList& names,
                const Params& params, const ConnectionCharset& cs, InputMessage& msg) {
    Ref<IMessageMetadata> described(stmt->getInputMetadata(st));
    const unsigned count = described->getCount(st);
    if (count == 0) return;
    std::vector<const QVariant*> values(count, nullptr);
    std::vector<QByteArray> texts(count);
    Ref<IMetadataBuilder> builder(described->getBuilder(st));
    for (unsigned i = 0; i < count; ++i) {
        if (i >= static_cast<unsigned>(names.size())) {
            throw DatabaseError(QStringLiteral("Parâmetro %1 sem nome").arg(i + 1));
        }
        const QVariant* v = Find(params, names[static_cast<qsizetype>(i)]);
        if (!v) {
            throw DatabaseError(
                QStringLiteral("Parâmetro sem valor: %1").arg(names[static_cast<qsizetype>(i)]));
        }
        values[i] = v;
        if (!v->isValid()) continue;  // NULL keeps the described type
        switch (v->typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
                builder->setType(st, i, SQL_INT64 + 1);
                builder->setLength(st, i, sizeof(ISC_INT64));
                builder->setScale(st, i, 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // An infinity or NaN is no amount: it must not reach a column.
                if (!std::isfinite(v->toDouble())) {
                    throw DatabaseError(QStringLiteral("Valor não numérico para o parâmetro %1")
                                            .arg(names[static_cast<qsizetype>(i)]));
                }
                builder->setType(st, i, SQL_DOUBLE + 1);
                builder->setLength(st, i, sizeof(double));
                builder->setScale(st, i, 0);
                break;
            case QMetaType::QDate:
                builder->setType(st, i, SQL_TYPE_DATE + 1);
                builder->setLength(st, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QTime:
                builder->setType(st, i, SQL_TYPE_TIME + 1);
                builder->setLength(st, i, sizeof(ISC_TIME));
                break;
            case QMetaType::QDateTime:
                builder->setType(st, i, SQL_TIMESTAMP + 1);
                builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
                break;
            default:
                texts[i] = cs.encode(v->toString());
                if (texts[i].size() > 32765) {
                    throw DatabaseError(QStringLiteral("Texto longo demais para o parâmetro %1")
                                            .arg(names[static_cast<qsizetype>(i)]));
                }
                builder->setType(st, i, SQL_VARYING + 1);
                builder->setLength(st, i,
                                   static_cast<unsigned>(qMax<qsizetype>(1, texts[i].size())));
                builder->setCharSet(st, i, cs.id());
                break;
        }
    }
    msg.meta.p = builder->getMetadata(st);
    msg.buffer.assign(msg.meta->getMessageLength(st), 0);
    unsigned char* buf = msg.buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = *values[i];
        const unsigned off = msg.meta->getOffset(st, i);
        Put<short>(buf, msg.meta->getNullOffset(st, i), v.isValid() ? 0 : -1);
        if (!v.isValid()) continue;
        switch (msg.meta->getType(st, i) & ~1u) {
            case SQL_INT64:
                Put<ISC_INT64>(buf, off, v.toLongLong());
                break;
            case SQL_DOUBLE:
                Put<double>(buf, off, v.toDouble());
                break;
            case SQL_TYPE_DATE:
                Put<ISC_DATE>(buf, off, EncodeDate(v.toDate()));
                break;
            case SQL_TYPE_TIME:
                Put<ISC_TIME>(buf, off, EncodeTime(v.toTime()));
                break;
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                Put<ISC_TIMESTAMP>(buf, off, {EncodeDate(dt.date()), EncodeTime(dt.time())});
                break;
            }
            case SQL_VARYING:
                Put<unsigned short>(buf, off, static_cast<unsigned short>(texts[i].size()));
                std::memcpy(buf + off + 2, texts[i].constData(),
                            static_cast<size_t>(texts[i].size()));
                break;
            default:
                break;
        }
    }
}

// The output message: integers as 64-bit, scaled and floating numbers as
// doubles, texts as varying, dates and times as they are.
void BuildOutput(ThrowStatusWrapper* st, IStatement* stmt, Ref<IMessageMetadata>& out,
                 QStringList& columns) {
    Ref<IMessageMetadata> described(stmt->getOutputMetadata(st));
    const unsigned count = described->getCount(st);
    if (count == 0) return;
    Ref<IMetadataBuilder> builder(described->getBuilder(st));
    for (unsigned i = 0; i < count; ++i) {
        columns << QString::fromUtf8(described->getAlias(st, i));
        const unsigned type = described->getType(st, i) & ~1u;
        const int scale = described->getScale(st, i);
        switch (type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                if (scale == 0) {
                    builder->setType(st, i, SQL_INT64 + 1);
                    builder->setLength(st, i, sizeof(ISC_INT64));
                    break;
                }
                [[fallthrough]];
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                builder->setType(st, i, SQL_DOUBLE + 1);
                builder->setLength(st, i, sizeof(double));
                builder->setScale(st, i, 0);
                break;
            case SQL_TEXT:
                builder->setType(st, i, SQL_VARYING + 1);
                break;
            case SQL_VARYING:
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIME:
            case SQL_TIMESTAMP:
            case SQL_BOOLEAN:
            case SQL_BLOB:
                break;
            default:
                throw DatabaseError(QStringLiteral("Tipo da coluna %1 não suportado (%2)")
                                        .arg(columns.back())
                                        .arg(type));
        }
    }
    out.p = builder->getMetadata(st);
}

QVariant ReadBlob(ThrowStatusWrapper* st, IAttachment* att, ITransaction* tra, ISC_QUAD id,
                  bool text, const ConnectionCharset& cs) {
    IBlob* blob = att->openBlob(st, tra, &id, 0, nullptr);
    QByteArray bytes;
    try {
        char segment[16384];
        unsigned got = 0;
        for (;;) {
            const int r = blob->getSegment(st, sizeof segment, segment, &got);
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
            bytes.append(segment, got);
        }
        blob->close(st);
    } catch (...) {
        blob->release();
        throw;
    }
    if (text) return cs.decode(bytes.constData(), bytes.size());
    return bytes;
}

std::vector<QVariant> ReadRow(ThrowStatusWrapper* st, IMessageMetadata* meta,
                              const unsigned char* buf, IAttachment* att, ITransaction* tra,
                              const ConnectionCharset& cs) {
    const unsigned count = meta->getCount(st);
    std::vector<QVariant> row(count);
    for (unsigned i = 0; i < count; ++i) {
        if (Get<short>(buf, meta->getNullOffset(st, i)) != 0) continue;
        const unsigned off = meta->getOffset(st, i);
        switch (meta->getType(st, i) & ~1u) {
            case SQL_INT64:
                row[i] = QVariant::fromValue<qint64>(Get<ISC_INT64>(buf, off));
                break;
            case SQL_DOUBLE:
                row[i] = Get<double>(buf, off);
                break;
            case SQL_VARYING: {
                const auto length = Get<unsigned short>(buf, off);
                row[i] = cs.decode(reinterpret_cast<const char*>(buf + off + 2), length);
                break;
            }
            case SQL_TYPE_DATE:
                row[i] = DecodeDate(Get<ISC_DATE>(buf, off));
                break;
            case SQL_TYPE_TIME:
                row[i] = DecodeTime(Get<ISC_TIME>(buf, off));
                break;
            case SQL_TIMESTAMP: {
                const auto ts = Get<ISC_TIMESTAMP>(buf, off);
                row[i] = QDateTime(DecodeDate(ts.timestamp_date), DecodeTime(ts.timestamp_time));
                break;
            }
            case SQL_BOOLEAN:
                row[i] = buf[off] != 0;
                break;
            case SQL_BLOB:
                row[i] = ReadBlob(st, att, tra, Get<ISC_QUAD>(buf, off),
                                  meta->getSubType(st, i) == 1, cs);
                break;
            default:
                break;
        }
    }
    return row;
}

// Read committed, waiting a little for a row another statement holds.
std::vector<unsigned char> TransactionParameters(ThrowStatusWrapper* st) {
    Ref<IXpbBuilder> tpb(
        Master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0));
    tpb->insertTag(st, isc_tpb_write);
    tpb->insertTag(st, isc_tpb_read_committed);
    tpb->insertTag(st, isc_tpb_rec_version);
    tpb->insertTag(st, isc_tpb_wait);
    tpb->insertInt(st, isc_tpb_lock_timeout, 10);
    const unsigned char* b = tpb->getBuffer(st);
    return {b, b + tpb->getBufferLength(st)};
}

ITransaction* Begin(ThrowStatusWrapper* st, IAttachment* att) {
    const auto tpb = TransactionParameters(st);
    return att->startTransaction(st, static_cast<unsigned>(tpb.size()), tpb.data());
}

void Rollback(ITransaction* tra) {
    Status status;
    try {
        tra->rollback(&status);
    } catch (const FbException&) {
        tra->release();
    }
}

}  // namespace

Database::Database() : charset_(QStringLiteral("UTF8")) {}

Database::~Database() { disconnect(); }

void Database::setDatabaseName(const QString& name) {
    if (connected() && name != name_) {
        throw DatabaseError(
            QStringLiteral("Não é possível trocar o banco de dados com a conexão aberta"));
    }
    name_ = name;
}

void Database::setCredentials(const QString& user, const QString& password) {
    user_ = user;
    password_ = password;
}

void Database::setCharset(const QString& charset) {
    charset_ = ConnectionCharset(charset).name();  // throws for one we cannot convert
}

void Database::connect() {
    if (!connected()) attach(false, 0);
}

void Database::create(int pageSize) {
    if (connected()) throw DatabaseError(QStringLiteral("A conexão já está aberta"));
    attach(true, pageSize);
}

void Database::attach(bool createNew, int pageSize) {
    if (name_.trimmed().isEmpty()) {
        throw DatabaseError(QStringLiteral("Nome do banco de dados não informado"));
    }
    const ConnectionCharset cs(charset_);
    Status status;
    try {
        IUtil* util = Master()->getUtilInterface();
        Ref<IXpbBuilder> dpb(util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        if (!user_.isEmpty())
            dpb->insertString(&status, isc_dpb_user_name, user_.toUtf8().constData());
        if (!password_.isEmpty()) {
            dpb->insertString(&status, isc_dpb_password, password_.toUtf8().constData());
        }
        dpb->insertString(&status, isc_dpb_lc_ctype, cs.name().toLatin1().constData());
        if (createNew) {
            dpb->insertInt(&status, isc_dpb_page_size, pageSize);
            dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
            dpb->insertString(&status, isc_dpb_set_db_charset, cs.name().toLatin1().constData());
            dpb->insertInt(&status, isc_dpb_force_write, 0);
        }
        Ref<IProvider> provider(Master()->getDispatcher());
        const QByteArray name = name_.toUtf8();
        const unsigned length = dpb->getBufferLength(&status);
        const unsigned char* buffer = dpb->getBuffer(&status);
        attachment_ = createNew
                          ? provider->createDatabase(&status, name.constData(), length, buffer)
                          : provider->attachDatabase(&status, name.constData(), length, buffer);
    } catch (const FbException& e) {
        throw ToError(
            e, QStringLiteral("Não foi possível %1 o banco de dados \"%2\".")
                   .arg(createNew ? QStringLiteral("criar") : QStringLiteral("abrir"), name_));
    }
}

void Database::dropStatements() {
    for (auto& [key, p] : prepared_) {
        Status status;
        try {
            p.statement->free(&status);
        } catch (const FbException&) {
            p.statement->release();
        }
    }
    prepared_.clear();
}

void Database::disconnect() {
    if (!attachment_) return;
    if (transaction_) {
        Rollback(transaction_);
        transaction_ = nullptr;
    }
    dropStatements();
    Status status;
    try {
        attachment_->detach(&status);
    } catch (const FbException&) {
        attachment_->release();  // the link is gone already; drop what is left
    }
    attachment_ = nullptr;
}

void Database::switchTo(const QString& name) {
    disconnect();
    setDatabaseName(name);
    connect();
}

Database::Prepared& Database::prepare(const QString& sql, bool named, ITransaction* transaction) {
    const auto key = std::make_pair(sql, named);
    auto it = prepared_.find(key);
    if (it != prepared_.end()) return it->second;
    if (prepared_.size() >= 64) dropStatements();  // a long session keeps only recent ones
    PositionalStatement positional;
    if (named) {
        positional = ToPositional(sql);
    } else {
        positional.sql = sql;  // statements without values pass as written (procedure bodies)
    }
    Status status;
    Prepared p;
    p.names = positional.names;
    p.statement = attachment_->prepare(&status, transaction, 0, positional.sql.toUtf8().constData(),
                                       SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    return prepared_.emplace(key, p).first->second;
}

Result Database::run(const QString& sql, const Params& params, qint64* affected) {
    if (!attachment_) {
        throw DatabaseError(
            QStringLiteral("O banco de dados \"%1\" não está conectado").arg(name_));
    }
    if (onStatement) onStatement(sql, params);
    const ConnectionCharset cs(charset_);
    Status status;
    ITransaction* own = nullptr;
    try {
        if (!transaction_) own = Begin(&status, attachment_);
        ITransaction* tra = transaction_ ? transaction_ : own;
        Prepared& p = prepare(sql, !params.empty(), tra);
        InputMessage in;
        BuildInput(&status, p.statement, p.names, params, cs, in);
        QStringList columns;
        Ref<IMessageMetadata> outMeta;
        BuildOutput(&status, p.statement, outMeta, columns);
        Result result(columns);
        std::vector<unsigned char> out(outMeta.get() ? outMeta->getMessageLength(&status) : 0);
        if (p.statement->getFlags(&status) & IStatement::FLAG_HAS_CURSOR) {
            IResultSet* cursor = p.statement->openCursor(&status, tra, in.meta.get(),
                                                         in.buffer.data(), outMeta.get(), 0);
            try {
                while (cursor->fetchNext(&status, out.data()) == IStatus::RESULT_OK) {
                    result.append(
                        ReadRow(&status, outMeta.get(), out.data(), attachment_, tra, cs));
                }
                cursor->close(&status);
            } catch (...) {
                cursor->release();
                throw;
            }
        } else {
            p.statement->execute(&status, tra, in.meta.get(), in.buffer.data(), outMeta.get(),
                                 out.data());
            if (outMeta.get()) {
                result.append(ReadRow(&status, outMeta.get(), out.data(), attachment_, tra, cs));
            }
        }
        if (affected) *affected = static_cast<qint64>(p.statement->getAffectedRecords(&status));
        if (own) {
            own->commit(&status);
            own = nullptr;
        }
        return result;
    } catch (const FbException& e) {
        if (own) Rollback(own);
        throw ToError(e);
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

void Database::inTransaction(const std::function<void()>& work) {
    if (!attachment_) {
        throw DatabaseError(
            QStringLiteral("O banco de dados \"%1\" não está conectado").arg(name_));
    }
    if (transaction_) {
        work();  // already inside one
        return;
    }
    Status status;
    try {
        transaction_ = Begin(&status, attachment_);
    } catch (const FbException& e) {
        throw ToError(e);
    }
    try {
        work();
        ITransaction* t = transaction_;
        transaction_ = nullptr;
        try {
            t->commit(&status);
        } catch (const FbException& e) {
            Rollback(t);
            throw ToError(e);
        }
    } catch (...) {
        if (transaction_) {
            Rollback(transaction_);
            transaction_ = nullptr;
        }
        throw;
    }
}

}  // namespace precifix::db
