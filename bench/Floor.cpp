/*
 * Replays recorded SQL statements through Firebird's client interfaces with as little work as
 * possible inside the replay. Adding a trace attaches, prepares and encodes each statement's
 * values into a message buffer, and marks where transactions end; running it only starts
 * transactions, executes, fetches and commits. Attachments and prepared statements are cached and
 * shared by all traces, and live until the object is destroyed. A trace must be added before it
 * can be run, and can then be run repeatedly, since running leaves the bound buffers as they were.
 */
#include "Floor.h"

#include "ClientLibrary.h"
#include "NamedParameters.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace precifix::bench {

using namespace Firebird;

namespace {

using db::client::Master;
using db::client::Status;

// Read committed, record versions, waiting up to 10 s (4 bytes, little
// endian): the window's own.
// clang-format off
const unsigned char kTransaction[] = {
    isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
    isc_tpb_wait, isc_tpb_lock_timeout, 4, 10, 0, 0, 0};
// clang-format on

[[noreturn]] void Fail(const FbException& e, const QString& what) {
    // Zeroed, and formatted with one byte held back, so the text always ends in a zero.
    char text[1024] = {};
    Master()->getUtilInterface()->formatStatus(text, sizeof text - 1, e.getStatus());
    throw std::runtime_error((what + ": " + QString::fromUtf8(text)).toStdString());
}

// Names match without regard to case and the first match wins. A missing name throws rather than
// binding null. The result refers into `params`, which must outlive its use.
const QVariant& ValueOf(const db::Params& params, const QString& name) {
    for (const auto& [key, value] : params)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    throw std::runtime_error(("no value for " + name).toStdString());
}

template <class T>
void Put(unsigned char* at, T value) {
    // Copied bytewise because `at` points into a raw byte buffer, not at an object of type T.
    std::memcpy(at, &value, sizeof value);
}

// Writes `value` as the statement described the parameter: the integers,
// numbers and texts the window binds.
void Bind(ThrowStatusWrapper* st, IMessageMetadata* meta, unsigned i, const QVariant& value,
          unsigned char* buffer) {
    unsigned char* at = buffer + meta->getOffset(st, i);
    // The null indicator is a short of its own in the message: -1 means null, 0 means a value
    // follows. For null the value bytes stay as the zeroed buffer had them.
    Put<short>(buffer + meta->getNullOffset(st, i), value.isValid() ? 0 : -1);
    if (!value.isValid()) return;
    const unsigned length = meta->getLength(st, i);
    // Firebird gives decimal scales as negative powers of ten: with scale -2, 12.34 is stored as
    // 1234. Rounding matters below, since 0.29 * 100 comes out just under 29 and a plain cast
    // would store 28.
    const double scaled = value.toDouble() * std::pow(10.0, -meta->getScale(st, i));
    // The lowest bit of an SQL type only says that it is nullable, so it is masked off before
    // comparing.
    switch (meta->getType(st, i) & ~1u) {
        case SQL_SHORT:
            Put<short>(at, static_cast<short>(std::llround(scaled)));
            return;
        case SQL_LONG:
            Put<int>(at, static_cast<int>(std::llround(scaled)));
            return;
        case SQL_INT64:
            Put<long long>(at, std::llround(scaled));
            return;
        // Floating-point parameters carry no decimal scale, so the plain value goes in.
        case SQL_DOUBLE:
            Put<double>(at, value.toDouble());
            return;
        case SQL_TEXT:
        case SQL_VARYING: {
            const QByteArray text = value.toString().toUtf8();
            const bool varying = (meta->getType(st, i) & ~1u) == SQL_VARYING;
            // Both sides count bytes, not characters: "ção" takes 5 in UTF-8. An oversized text
            // throws, as copying it would run past its field.
            if (static_cast<unsigned>(text.size()) > length)
                throw std::runtime_error("text too long for a parameter: " + text.toStdString());
            if (varying) {
                // A VARCHAR starts with a two-byte length, which `length` does not include; the
                // text follows without padding.
                Put<unsigned short>(at, static_cast<unsigned short>(text.size()));
                std::memcpy(at + 2, text.constData(), static_cast<size_t>(text.size()));
            } else {
                // CHAR has a fixed width, so the rest of the field is filled with spaces.
                std::memset(at, ' ', length);
                std::memcpy(at, text.constData(), static_cast<size_t>(text.size()));
            }
            return;
        }
        case SQL_TYPE_DATE: {
            const QDate d = value.toDate();
            Put<ISC_DATE>(at, Master()->getUtilInterface()->encodeDate(
                                  static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                  static_cast<unsigned>(d.day())));
            return;
        }
        case SQL_TYPE_TIME: {
            const QTime t = value.toTime();
            // Firebird counts fractions of a second in ten-thousandths, so 250 ms becomes 2500.
            Put<ISC_TIME>(
                at, Master()->getUtilInterface()->encodeTime(
                        static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                        static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec() * 10)));
            return;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = value.toDateTime();
            const QDate d = dt.date();
            const QTime t = dt.time();
            IUtil* util = Master()->getUtilInterface();
            ISC_TIMESTAMP stamp{
                util->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                 static_cast<unsigned>(d.day())),
                util->encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                                 static_cast<unsigned>(t.second()),
                                 static_cast<unsigned>(t.msec() * 10))};
            Put<ISC_TIMESTAMP>(at, stamp);
            return;
        }
        default:
            throw std::runtime_error("a parameter type the floor does not bind: " +
                                     std::to_string(meta->getType(st, i)));
    }
}

}  // namespace

Floor::Floor(QString user, QString password)
    : user_(std::move(user)), password_(std::move(password)) {}

// Statements go before the attachments they were prepared on. A successful free or detach also
// gives up the interface; when one throws, the reference is still held and is released here, and
// the exception stays inside the destructor.
Floor::~Floor() {
    Status status;
    for (auto& [key, p] : statements_) {
        if (p.input) p.input->release();
        if (p.output) p.output->release();
        try {
            p.statement->free(&status);
        } catch (const FbException&) {
            p.statement->release();
        }
    }
    for (auto& [name, a] : attachments_) {
        try {
            a->detach(&status);
        } catch (const FbException&) {
            a->release();
        }
    }
}

IAttachment* Floor::attachment(const QString& database) {
    if (auto it = attachments_.find(database); it != attachments_.end()) return it->second;
    Status status;
    try {
        IXpbBuilder* dpb =
            Master()->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, user_.toUtf8().constData());
        // An empty password is left out of the parameter block altogether.
        if (!password_.isEmpty())
            dpb->insertString(&status, isc_dpb_password, password_.toUtf8().constData());
        // Matches the UTF-8 in which SQL and text values are sent.
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        IProvider* provider = Master()->getDispatcher();
        IAttachment* a =
            provider->attachDatabase(&status, database.toUtf8().constData(),
                                     dpb->getBufferLength(&status), dpb->getBuffer(&status));
        provider->release();
        dpb->dispose();
        return attachments_[database] = a;
    } catch (const FbException& e) {
        Fail(e, database);
    }
}

// Cached by attachment and SQL text. The reference stays good while other statements are added,
// because std::map does not move its elements; bound statements rely on this to keep a pointer to
// it.
const Floor::Prepared& Floor::prepared(IAttachment* a, const QString& sql, bool named) {
    const auto key = std::make_pair(a, sql);
    if (auto it = statements_.find(key); it != statements_.end()) return it->second;
    db::PositionalStatement positional;
    if (named) {
        positional = db::ToPositional(sql);
    } else {
        // Without parameters the SQL goes out exactly as recorded, and the list of names stays
        // empty.
        positional.sql = sql;
    }
    Status status;
    try {
        // Preparing needs a transaction, but the statement outlives it, so this one is committed
        // at once and the replay executes in others.
        ITransaction* t = a->startTransaction(&status, sizeof kTransaction, kTransaction);
        Prepared p;
        p.names = positional.names;
        p.statement = a->prepare(&status, t, 0, positional.sql.toUtf8().constData(), SQL_DIALECT_V6,
                                 IStatement::PREPARE_PREFETCH_METADATA);
        p.input = p.statement->getInputMetadata(&status);
        p.output = p.statement->getOutputMetadata(&status);
        // Decides how the replay runs the statement: through a cursor, or by a single execute.
        p.cursor = p.statement->getFlags(&status) & IStatement::FLAG_HAS_CURSOR;
        t->commit(&status);
        return statements_[key] = p;
    } catch (const FbException& e) {
        Fail(e, sql.left(80));
    }
}

int Floor::add(const Trace& trace, std::vector<size_t> ends) {
    std::vector<Bound> bound;
    Status status;
    for (size_t i = 0; i < trace.size(); ++i) {
        const Statement& s = trace[i];
        IAttachment* a = attachment(s.database);
        const Prepared& p = prepared(a, s.sql, !s.params.empty());
        // `ends` counts statements, so the one at index i closes a transaction when i + 1 is
        // listed. With five statements on one database and ends {2}, those at indexes 1 and 4
        // commit. The final statement always commits, so no replay finishes with a transaction
        // open, and a change of database commits because a transaction started on one attachment
        // cannot serve another.
        const bool last = i + 1 == trace.size() || ends.empty() ||
                          std::find(ends.begin(), ends.end(), i + 1) != ends.end() ||
                          trace[i + 1].database != s.database;
        Bound b{a, &p, std::vector<unsigned char>(p.input->getMessageLength(&status)), last};
        // Positional parameter k takes its value by the k-th name, so a name used twice in the SQL
        // is bound twice.
        for (unsigned k = 0; k < p.input->getCount(&status); ++k)
            Bind(&status, p.input, k, ValueOf(s.params, p.names[static_cast<qsizetype>(k)]),
                 b.input.data());
        bound.push_back(std::move(b));
    }
    traces_.push_back(std::move(bound));
    return static_cast<int>(traces_.size() - 1);
}

long long Floor::run(int index) {
    long long rows = 0;
    Status status;
    std::vector<unsigned char> out;
    ITransaction* t = nullptr;
    try {
        for (const Bound& b : traces_.at(static_cast<size_t>(index))) {
            const Prepared& p = *b.prepared;
            out.resize(p.output->getMessageLength(&status));
            // Started by the first statement after a commit, on that statement's attachment; later
            // ones join it until one is marked to commit.
            if (!t) t = b.attachment->startTransaction(&status, sizeof kTransaction, kTransaction);
            if (p.cursor) {
                // Each fetch overwrites the same buffer, so memory holds one row however many are
                // counted.
                IResultSet* cursor = p.statement->openCursor(
                    &status, t, p.input, const_cast<unsigned char*>(b.input.data()), p.output, 0);
                while (cursor->fetchNext(&status, out.data()) == IStatus::RESULT_OK) ++rows;
                cursor->close(&status);
            } else {
                // A row returned without a cursor lands in the same buffer and is not counted.
                p.statement->execute(&status, t, p.input,
                                     const_cast<unsigned char*>(b.input.data()), p.output,
                                     out.data());
            }
            if (b.commit) {
                t->commit(&status);
                // Makes the next statement start a new transaction, and keeps the error path from
                // releasing one already finished.
                t = nullptr;
            }
        }
    } catch (const FbException& e) {
        if (t) t->release();
        Fail(e, QStringLiteral("floor"));
    }
    return rows;
}

}  // namespace precifix::bench
