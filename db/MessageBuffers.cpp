/*
 * Translates between QVariant values and the raw messages exchanged with the Firebird client. For
 * input, BuildInput matches parameter names to the statement's markers, describes a message that
 * suits the values given and writes them into its buffer. For output, DescribeOutput asks for each
 * column in one of a few types and records where it lies, and ReadRow later turns each fetched
 * buffer into values by that record. The format objects live longer than one run, so a statement
 * run again can skip the name lookup and the building of metadata. Both directions share the date,
 * time and memory helpers.
 */
#include "MessageBuffers.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace precifix::db {

using namespace Firebird;
using client::Ref;

namespace {

const QDate kDateBase(1858, 11, 17);  // day 0 of the database's date numbering

// Days are counted from the base date: 1858-11-18 is 1, and earlier dates are negative.
ISC_DATE EncodeDate(QDate d) { return static_cast<ISC_DATE>(kDateBase.daysTo(d)); }
QDate DecodeDate(ISC_DATE d) { return kDateBase.addDays(d); }
// The database counts time in ten-thousandths of a second: 01:00:00 is 3,600,000 ms, stored as
// 36,000,000. Decoding divides by ten and so drops the last digit, 12345 becoming 1234 ms.
ISC_TIME EncodeTime(QTime t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
QTime DecodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

// Values are copied byte by byte with memcpy, here and in Get, so an offset into the buffer need
// not suit the alignment of T.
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

// Where the value named `name` is among `params`: the first whose name is
// the same but for case.
std::optional<std::size_t> Find(const Params& params, const QString& name) {
    for (std::size_t k = 0; k < params.size(); ++k) {
        const QString& key = params[k].first;
        // A record's save binds some fifty values: the lengths rule out most
        // names before a comparison that folds case.
        if (key.size() == name.size() && key.compare(name, Qt::CaseInsensitive) == 0) return k;
    }
    return std::nullopt;
}

// Reads the whole blob into memory before converting it. The blob handle is given up on both
// paths: by close() when reading succeeds, by release() when anything throws.
QVariant ReadBlob(ThrowStatusWrapper* st, IAttachment* att, ITransaction* tra, ISC_QUAD id,
                  bool text, const ConnectionCharset& cs) {
    IBlob* blob = att->openBlob(st, tra, &id, 0, nullptr);
    QByteArray bytes;
    try {
        char segment[16384];
        unsigned got = 0;
        for (;;) {
            const int r = blob->getSegment(st, sizeof segment, segment, &got);
            // RESULT_SEGMENT means the segment was larger than the buffer and its rest comes with
            // the next call, so both results carry bytes to keep; any other result ends the loop.
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
            bytes.append(segment, got);
        }
        blob->close(st);
    } catch (...) {
        blob->release();
        throw;
    }
    // Decoding waits for all the bytes, since a character of several bytes may be split between
    // two reads.
    if (text) return cs.decode(bytes.constData(), bytes.size());
    return bytes;
}

// Whole numbers go as 64-bit integers and the others as doubles, in both
// messages: the two types every value is read and written with.
void DescribeAsInt64(ThrowStatusWrapper* st, IMetadataBuilder* builder, unsigned i) {
    // The low bit of a type code marks the field as nullable, hence the + 1 here and in the other
    // descriptions; readers mask it off with ~1u.
    builder->setType(st, i, SQL_INT64 + 1);
    builder->setLength(st, i, sizeof(ISC_INT64));
    builder->setScale(st, i, 0);
}

void DescribeAsDouble(ThrowStatusWrapper* st, IMetadataBuilder* builder, unsigned i) {
    builder->setType(st, i, SQL_DOUBLE + 1);
    builder->setLength(st, i, sizeof(double));
    builder->setScale(st, i, 0);
}

// How the message describes a parameter of the value given: by its type, a
// text by its length too; NULL keeps the statement's own description.
enum Kind : int { Null = 0, Whole, Number, Date, Time, Timestamp, Text };

// Only an invalid QVariant is NULL: one holding a null QString is still valid and goes as an empty
// text. Types not listed, unsigned 64-bit integers among them, go as their text form.
Kind KindOf(const QVariant& v) {
    if (!v.isValid()) return Null;
    switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            return Whole;
        case QMetaType::Double:
        case QMetaType::Float:
            return Number;
        case QMetaType::QDate:
            return Date;
        case QMetaType::QTime:
            return Time;
        case QMetaType::QDateTime:
            return Timestamp;
        default:
            return Text;
    }
}

void Describe(ThrowStatusWrapper* st, IMetadataBuilder* builder, unsigned i, Kind kind,
              qsizetype textLength, const ConnectionCharset& cs) {
    switch (kind) {
        case Null:
            break;
        case Whole:
            DescribeAsInt64(st, builder, i);
            break;
        case Number:
            DescribeAsDouble(st, builder, i);
            break;
        case Date:
            builder->setType(st, i, SQL_TYPE_DATE + 1);
            builder->setLength(st, i, sizeof(ISC_DATE));
            break;
        case Time:
            builder->setType(st, i, SQL_TYPE_TIME + 1);
            builder->setLength(st, i, sizeof(ISC_TIME));
            break;
        case Timestamp:
            builder->setType(st, i, SQL_TIMESTAMP + 1);
            builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
            break;
        case Text:
            builder->setType(st, i, SQL_VARYING + 1);
            // A message field gets at least one byte, so an empty text is described with length 1
            // and carries an actual length of 0.
            builder->setLength(st, i, static_cast<unsigned>(qMax<qsizetype>(1, textLength)));
            builder->setCharSet(st, i, cs.id());
            break;
    }
}

}  // namespace

// Works in three passes: find and check each marker's value while building a signature of kinds
// and lengths, rebuild the message metadata if that signature changed, then write the values at
// the offsets the metadata gives. The values are only pointed to, so params must stay unchanged
// during the call.
void BuildInput(ThrowStatusWrapper* st, IStatement* stmt, const QStringList& names,
                const Params& params, const ConnectionCharset& cs, InputFormat& format,
                InputMessage& msg) {
    if (!format.described.get()) format.described.p = stmt->getInputMetadata(st);
    const unsigned count = format.described->getCount(st);
    // Without markers there is nothing to send, and msg is left as it was.
    if (count == 0) return;
    std::vector<const QVariant*> values(count, nullptr);
    std::vector<QByteArray> texts(count);
    std::vector<qsizetype> signature(count);
    // A statement run again is mostly given the same names in the same order.
    bool sameNames =
        format.valueOfMarker.size() == count && format.valueNames.size() == params.size();
    // This comparison is exact, unlike Find: a name that differs only in case just costs a new
    // lookup.
    for (std::size_t k = 0; sameNames && k < params.size(); ++k)
        sameNames = params[k].first == format.valueNames[k];
    if (!sameNames) {
        format.valueNames.clear();
        format.valueOfMarker.clear();
    }
    for (unsigned i = 0; i < count; ++i) {
        if (sameNames) {
            values[i] = &params[format.valueOfMarker[i]].second;
        } else {
            // Names are matched to markers by position, so a list shorter than the marker count
            // cannot be used.
            if (i >= static_cast<unsigned>(names.size())) {
                throw DatabaseError(QStringLiteral("Parâmetro %1 sem nome").arg(i + 1));
            }
            const std::optional<std::size_t> k = Find(params, names[static_cast<qsizetype>(i)]);
            if (!k) {
                format.valueOfMarker.clear();
                throw DatabaseError(QStringLiteral("Parâmetro sem valor: %1")
                                        .arg(names[static_cast<qsizetype>(i)]));
            }
            values[i] = &params[*k].second;
            // Holds the position in params for each marker. Markers Loja, Codigo, Loja with params
            // Codigo, Loja give 1, 0, 1: a repeated name shares one value.
            format.valueOfMarker.push_back(*k);
        }
        const QVariant* v = values[i];
        const Kind kind = KindOf(*v);
        signature[i] = kind;
        // An infinity or NaN is no amount: it must not reach a column.
        if (kind == Number && !std::isfinite(v->toDouble())) {
            throw DatabaseError(QStringLiteral("Valor não numérico para o parâmetro %1")
                                    .arg(names[static_cast<qsizetype>(i)]));
        }
        if (kind != Text) continue;
        texts[i] = cs.encode(v->toString());
        // The limit counts encoded bytes, not characters: in UTF8 an accented letter takes two.
        if (texts[i].size() > 32765) {
            throw DatabaseError(QStringLiteral("Texto longo demais para o parâmetro %1")
                                    .arg(names[static_cast<qsizetype>(i)]));
        }
        // Text is the last Kind, 6, so adding the length keeps the signature unambiguous: a
        // five-byte text gives 11, an empty one 7, and anything from 6 up is a text. A text of
        // another length therefore leads to new metadata.
        signature[i] = Text + qMax<qsizetype>(1, texts[i].size());
    }
    if (!sameNames) {
        format.valueNames.reserve(params.size());
        for (const auto& param : params) format.valueNames.push_back(param.first);
    }
    // The same kinds of values as the last time: the same message.
    if (!format.meta.get() || signature != format.signature) {
        // The builder starts from the statement's own description, which is what a NULL parameter
        // keeps.
        Ref<IMetadataBuilder> builder(format.described->getBuilder(st));
        for (unsigned i = 0; i < count; ++i) {
            const Kind kind = signature[i] >= Text ? Text : static_cast<Kind>(signature[i]);
            Describe(st, builder.get(), i, kind, texts[i].size(), cs);
        }
        Ref<IMessageMetadata> meta(builder->getMetadata(st));
        std::swap(format.meta.p, meta.p);
        // Stored only after the new metadata is in place: if building it throws, the old metadata
        // and the old signature still match.
        format.signature = std::move(signature);
    }
    msg.meta = format.meta.get();
    // The buffer is sized and zeroed anew for each run, so nothing from earlier values stays in
    // it.
    msg.buffer.assign(msg.meta->getMessageLength(st), 0);
    unsigned char* buf = msg.buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = *values[i];
        const unsigned off = msg.meta->getOffset(st, i);
        // The null indicator is a short of its own, -1 for NULL and 0 for a value.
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
                // A varying text is a two-byte length followed by its bytes: "abc" puts 3 at off
                // and the letters from off + 2.
                Put<unsigned short>(buf, off, static_cast<unsigned short>(texts[i].size()));
                std::memcpy(buf + off + 2, texts[i].constData(),
                            static_cast<size_t>(texts[i].size()));
                break;
            default:
                break;
        }
    }
}

// Expects a fresh format: the layout is appended to and the metadata pointer is overwritten. The
// types chosen here must each have a case in ReadRow.
void DescribeOutput(ThrowStatusWrapper* st, IStatement* stmt, OutputFormat& format) {
    Ref<IMessageMetadata> described(stmt->getOutputMetadata(st));
    const unsigned count = described->getCount(st);
    auto columns = std::make_shared<QStringList>();
    format.columns = columns;
    if (count == 0) return;
    Ref<IMetadataBuilder> builder(described->getBuilder(st));
    for (unsigned i = 0; i < count; ++i) {
        *columns << QString::fromUtf8(described->getAlias(st, i));
        const unsigned type = described->getType(st, i) & ~1u;
        const int scale = described->getScale(st, i);
        switch (type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                if (scale == 0) {
                    DescribeAsInt64(st, builder.get(), i);
                    break;
                }
                // An integer with a scale is a decimal amount, such as 1234 with scale -2 for
                // 12.34, so it is fetched as a double.
                [[fallthrough]];
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                DescribeAsDouble(st, builder.get(), i);
                break;
            case SQL_TEXT:
                // Fixed-length text is fetched as varying, which leaves ReadRow a single text
                // layout to read.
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
                // Refused before a row is fetched, as ReadRow would silently leave such a column
                // empty.
                throw DatabaseError(QStringLiteral("Tipo da coluna %1 não suportado (%2)")
                                        .arg(columns->back())
                                        .arg(type));
        }
    }
    // Changing types moves the fields, so the length and offsets below come from the built
    // metadata, not the one first described.
    format.meta.p = builder->getMetadata(st);
    format.length = format.meta->getMessageLength(st);
    for (unsigned i = 0; i < count; ++i) {
        // Kept per column so that ReadRow needs no metadata calls for each row. Subtype 1 is a
        // text blob; ReadRow looks at this mark for blobs only.
        format.layout.push_back({format.meta->getType(st, i) & ~1u, format.meta->getOffset(st, i),
                                 format.meta->getNullOffset(st, i),
                                 format.meta->getSubType(st, i) == 1});
    }
}

std::vector<QVariant> ReadRow(ThrowStatusWrapper* st, const OutputFormat& format,
                              const unsigned char* buf, IAttachment* att, ITransaction* tra,
                              const ConnectionCharset& cs) {
    std::vector<QVariant> row(format.layout.size());
    for (size_t i = 0; i < row.size(); ++i) {
        const OutputFormat::Column& column = format.layout[i];
        // A NULL column keeps the invalid QVariant the row was created with.
        if (Get<short>(buf, column.nullOffset) != 0) continue;
        const unsigned off = column.offset;
        switch (column.type) {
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
                // The buffer holds only the blob's id; its contents are fetched now, so the
                // transaction must still be open when the row is read.
                row[i] = ReadBlob(st, att, tra, Get<ISC_QUAD>(buf, off), column.textBlob, cs);
                break;
            default:
                break;
        }
    }
    return row;
}

}  // namespace precifix::db
