/*
 * Gives query results typed access by column name or position. A Result hands its shared column
 * list to every Row it appends; a Row finds the column and wraps the stored QVariant in a Value,
 * whose methods convert it on request. NULL and blank text read as zero or as an invalid date,
 * while content that does not fit the type asked for raises ConversionError. Column names match
 * without regard to case.
 */
#include "Result.h"

#include "DatabaseError.h"
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace precifix::db {

namespace {

const QDate kTimeOnlyDate(1899, 12, 30);  // the day a time of day counts from

// Names of the same length, equal but for case. Column names are ASCII
// nearly always: those letters fold here, and any other character goes to
// Qt's comparison of the whole names.
template <class Name>
bool SameName(QStringView a, Name b) {
    // Both names must have the same length, which IndexOf checks first; `b` is indexed by the
    // length of `a`.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = QChar(b[i]).unicode();
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        // Setting this bit turns an ASCII capital into its small letter. It also makes "@" and "`"
        // equal, hence the check that the result is a letter.
        const char16_t lower = x | 0x20;
        if (lower != (y | 0x20) || lower < u'a' || lower > u'z') return false;
    }
    return true;
}

// Returns the first match, so of two columns with the same name only the first can be reached by
// name; -1 means none.
template <class Name>
int IndexOf(const QStringList& columns, Name column) {
    for (int i = 0; i < columns.size(); ++i) {
        // Names equal but for case have the same length: most are passed over on it.
        if (columns[i].size() == column.size() && SameName(columns[i], column)) return i;
    }
    return -1;
}

// Measures the text while testing it. `size` is its length only when the result is true; otherwise
// it is where the scan stopped.
bool IsAscii(const char* text, qsizetype& size) {
    size = 0;
    for (; text[size] != 0; ++size)
        if (static_cast<unsigned char>(text[size]) >= 0x80) return false;
    return true;
}

std::optional<double> TextToDouble(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    // A decimal comma is the clerk's way; a text with only a dot was written by a program.
    if (t.contains(u',')) {
        if (auto v = ParseNumber(t)) return static_cast<double>(*v);
        return std::nullopt;
    }
    bool ok = false;
    // QString's own conversion ignores the system locale: "10.5" is ten and a half everywhere.
    const double v = t.toDouble(&ok);
    if (ok) return v;
    return std::nullopt;
}

bool IsWhole(int typeId) {
    switch (typeId) {
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

// Each format must match the whole text, so at most the right one succeeds. Those without a time
// give midnight; an invalid result means none matched.
QDateTime TextToDateTime(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                               "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) return d;
    }
    return {};
}

}  // namespace

// NULL and blank text give 0. Dates and other types are refused, not converted.
qint64 Value::toInt64() const {
    if (IsWhole(v_.typeId())) return v_.toLongLong();
    switch (v_.typeId()) {
        case QMetaType::UnknownType:
            return 0;
        case QMetaType::Float:
        case QMetaType::Double: {
            // Round to nearest, ties to even, as a float field's integer read does.
            const double r = std::nearbyint(v_.toDouble());
            // Written as a negated "less than" so that NaN fails it too. The bound lies just below
            // 2^63, about 9.223e18, beyond which the cast would be undefined.
            if (!(std::fabs(r) < 9.2e18)) {
                throw ConversionError(
                    QStringLiteral("'%1' não é um valor inteiro válido").arg(toString()));
            }
            return static_cast<qint64>(r);
        }
        case QMetaType::QString: {
            const QString t = v_.toString().trimmed();
            if (t.isEmpty()) return 0;
            if (auto v = ParseInteger(t)) return *v;
            throw ConversionError(
                QStringLiteral("'%1' não é um valor inteiro válido").arg(v_.toString()));
        }
        default:
            throw ConversionError(
                QStringLiteral("'%1' não é um valor inteiro válido").arg(toString()));
    }
}

// Narrows toInt64 with a range check: 3000000000 throws instead of wrapping to a negative number.
int Value::toInt() const {
    const qint64 v = toInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        throw ConversionError(QStringLiteral("%1 está fora da faixa de um inteiro").arg(v));
    }
    return static_cast<int>(v);
}

double Value::toDouble() const {
    if (IsWhole(v_.typeId())) return static_cast<double>(v_.toLongLong());
    switch (v_.typeId()) {
        case QMetaType::UnknownType:
            return 0.0;
        case QMetaType::QString: {
            if (auto v = TextToDouble(v_.toString())) return *v;
            throw ConversionError(
                QStringLiteral("'%1' não é um valor numérico válido").arg(v_.toString()));
        }
        case QMetaType::Float:
        case QMetaType::Double:
            return v_.toDouble();
        default:
            throw ConversionError(
                QStringLiteral("'%1' não é um valor numérico válido").arg(toString()));
    }
}

// Never throws, which lets the other conversions use it to quote the value they refuse.
QString Value::toString() const {
    switch (v_.typeId()) {
        case QMetaType::UnknownType:
            return {};
        case QMetaType::Double:
            return FloatText(v_.toDouble());
        case QMetaType::QDate:
            return v_.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QTime:
            return v_.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime: {
            const QDateTime d = v_.toDateTime();
            // A time of exactly midnight is left out, so a timestamp of 25/12/2024 00:00:00 reads
            // like a plain date.
            if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("dd/MM/yyyy"));
            return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case QMetaType::Bool:
            return v_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v_.toString();
    }
}

QDateTime Value::toDateTime() const {
    switch (v_.typeId()) {
        case QMetaType::UnknownType:
            return {};
        case QMetaType::QDateTime:
            return v_.toDateTime();
        case QMetaType::QDate:
            return QDateTime(v_.toDate(), QTime(0, 0));
        case QMetaType::QTime:
            // A bare time gets a fixed day: 14:30 becomes 30/12/1899 14:30.
            return QDateTime(kTimeOnlyDate, v_.toTime());
        case QMetaType::QString: {
            // Blank text is treated as NULL and gives an invalid QDateTime; only text that matches
            // no format throws.
            if (v_.toString().trimmed().isEmpty()) return {};
            const QDateTime d = TextToDateTime(v_.toString());
            if (d.isValid()) return d;
            break;
        }
        default:
            break;
    }
    throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(toString()));
}

QDate Value::toDate() const {
    // A date column needs no trip through the local time of a date and time.
    if (v_.typeId() == QMetaType::QDate) return v_.toDate();
    return toDateTime().date();
}

// Text is tried as a bare time first, then as a date with time: "25/12/2024 14:30" gives 14:30,
// and a date alone gives midnight.
QTime Value::toTime() const {
    if (v_.typeId() == QMetaType::QString) {
        const QTime t = QTime::fromString(v_.toString().trimmed(), QStringLiteral("HH:mm:ss"));
        if (t.isValid()) return t;
    }
    return toDateTime().time();
}

// `values` must follow the order of `columns`, one for each: the lookups by name use a column's
// position as the index into the values.
Row::Row(std::shared_ptr<const QStringList> columns, std::vector<QVariant> values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

Value Row::operator[](int index) const {
    if (index < 0 || index >= size()) {
        throw DatabaseError(QStringLiteral("Coluna %1 fora da faixa").arg(index));
    }
    return Value(values_[static_cast<size_t>(index)]);
}

// An ASCII name is compared in place without building a QString; other names are decoded from
// UTF-8 and take the QString overload.
Value Row::operator[](const char* column) const {
    qsizetype size = 0;
    if (!IsAscii(column, size)) return (*this)[QString::fromUtf8(column)];
    const int i = IndexOf(*columns_, QLatin1StringView(column, size));
    if (i < 0) return (*this)[QString::fromLatin1(column, size)];  // throws, naming it
    return Value(values_[static_cast<size_t>(i)]);
}

Value Row::operator[](const QString& column) const {
    const int i = IndexOf(*columns_, QStringView(column));
    if (i < 0) throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(column));
    return Value(values_[static_cast<size_t>(i)]);
}

Result::Result(QStringList columns)
    : columns_(std::make_shared<const QStringList>(std::move(columns))) {}

int Result::columnIndex(const QString& column) const {
    return IndexOf(*columns_, QStringView(column));
}

// Reads the first row. The column is checked before the rows, so a misspelt name throws even when
// the result is empty; a known column of an empty result gives a default Value.
Value Result::value(const QString& column) const {
    if (columnIndex(column) < 0) {
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(column));
    }
    return rows_.empty() ? Value() : rows_.front()[column];
}

// The new row shares the column list with the result, so it stays readable after the Result is
// gone.
void Result::append(std::vector<QVariant> values) {
    rows_.emplace_back(columns_, std::move(values));
}

}  // namespace precifix::db
