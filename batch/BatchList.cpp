/*
 * Keeps the batch rows as a table of variants, one cell per field, reached by name or by position.
 * Named access resolves the case-folded name through an index built once in the constructor, then
 * goes on to the positional methods, which check the bounds. Writes pass through one conversion to
 * the field's type, so the typed readers find either an empty cell or a value already in that
 * type. Appending and deleting also move the current row, which is -1 while there are no rows.
 */
#include "BatchList.h"

#include "ListFields.h"
#include "PlainNumber.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace precifix {
namespace {

// The text leaves as UTF-8, which is how AutomaticRun decodes what() for its reports.
[[noreturn]] void BadValue(const FieldDef& f, const QVariant& v) {
    throw std::invalid_argument(
        QString("Valor inválido para o campo %1: \"%2\"").arg(f.name, v.toString()).toStdString());
}

// Texts read with a decimal point, whatever the locale; booleans are no numbers.
std::optional<double> ToNumber(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return ReadPlainNumber(v.toString());
    if (v.typeId() == QMetaType::Bool) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Null and empty text both become a null cell, whatever the field type; a text of spaces alone is
// not empty and still has to convert.
QVariant Convert(const FieldDef& f, const QVariant& v) {
    if (v.isNull()) return {};
    const bool isText = v.typeId() == QMetaType::QString;
    if (isText && v.toString().isEmpty()) return {};
    switch (f.type) {
        case FieldType::Integer: {
            const std::optional<double> d = ToNumber(v);
            // The range test comes before the cast, since casting a double that does not fit is
            // undefined. 2.0 is stored as 2, while 2.5 and 2147483648 are refused.
            if (!d || *d != std::trunc(*d) || *d < std::numeric_limits<qint32>::min() ||
                *d > std::numeric_limits<qint32>::max())
                BadValue(f, v);
            return QVariant(qlonglong(*d));
        }
        case FieldType::Float: {
            const std::optional<double> d = ToNumber(v);
            if (!d) BadValue(f, v);
            return QVariant(*d);
        }
        case FieldType::String: {
            QString s = v.toString();
            if (f.width > 0 && s.size() > f.width) s.truncate(f.width);
            return QVariant(s);
        }
        case FieldType::Boolean:
            if (v.typeId() == QMetaType::Bool) return v;
            if (isText) {
                const QString s = v.toString().trimmed();
                if (s.compare("TRUE", Qt::CaseInsensitive) == 0) return QVariant(true);
                if (s.compare("FALSE", Qt::CaseInsensitive) == 0) return QVariant(false);
            }
            // Numbers end here too: 1 and 0 are not taken as true and false.
            BadValue(f, v);
    }
    return {};
}

}  // namespace

BatchList::BatchList() : BatchList(ListFields()) {}

BatchList::BatchList(std::vector<FieldDef> fields) : fields_(std::move(fields)) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString key = fields_[i].name.toCaseFolded();
        // A later field with the same name, even in other case, can be reached only by position.
        if (!index_.contains(key)) index_.insert(key, int(i));  // the first of a name wins
    }
}

int BatchList::fieldIndex(QAnyStringView name) const {
    return index_.value(name.toString().toCaseFolded(), -1);
}

int BatchList::requireField(QAnyStringView name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw std::invalid_argument(
            QString("Campo %1 não encontrado na lista").arg(name.toString()).toStdString());
    return i;
}

void BatchList::requireRow(int row) const {
    if (row < 0 || row >= rowCount())
        throw std::out_of_range(QString("A lista não tem a linha %1").arg(row).toStdString());
}

void BatchList::requireFieldIndex(int field) const {
    if (field < 0 || field >= int(fields_.size()))
        throw std::out_of_range(QString("A lista não tem o campo %1").arg(field).toStdString());
}

void BatchList::setCurrentRow(int row) {
    requireRow(row);
    current_ = row;
}

int BatchList::append() {
    // The new row gets one null cell per field; valueAt relies on rows being as wide as fields_.
    rows_.emplace_back(fields_.size());
    current_ = rowCount() - 1;
    return current_;
}

int BatchList::append(const BatchList& source, int row) {
    if (source.fields_ != fields_)
        throw std::invalid_argument("A linha copiada é de uma lista com outros campos");
    source.requireRow(row);
    rows_.push_back(source.rows_[std::size_t(row)]);
    current_ = rowCount() - 1;
    return current_;
}

void BatchList::deleteRow(int row) {
    requireRow(row);
    rows_.erase(rows_.begin() + row);
    // Current goes to the deleted position, wherever it was before: of five rows, deleting row 2
    // gives 2, deleting row 4 gives 3.
    current_ = rows_.empty() ? -1 : std::min(row, rowCount() - 1);
}

void BatchList::clear() {
    rows_.clear();
    current_ = -1;
}

QVariant BatchList::value(int row, QAnyStringView field) const {
    return valueAt(row, requireField(field));
}

void BatchList::setValue(int row, QAnyStringView field, const QVariant& value) {
    setValueAt(row, requireField(field), value);
}

// The reference is to the stored cell, so it shows later writes and must not be kept past
// deleteRow or clear.
const QVariant& BatchList::valueAt(int row, int field) const {
    requireFieldIndex(field);
    requireRow(row);
    return rows_[std::size_t(row)][std::size_t(field)];
}

void BatchList::setValueAt(int row, int field, const QVariant& value) {
    requireFieldIndex(field);
    requireRow(row);
    // Convert throws before the assignment, so a refused value leaves the old one in place.
    rows_[std::size_t(row)][std::size_t(field)] = Convert(fields_[std::size_t(field)], value);
}

qint64 BatchList::asInteger(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    // Halves round away from zero: 2.5 reads as 3 and -2.5 as -3.
    return v.isNull() ? 0 : std::llround(v.toDouble());
}

double BatchList::asFloat(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString BatchList::asString(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    // Doubles are formatted here rather than by QVariant; an empty cell falls through to the last
    // return and gives an empty text.
    if (v.typeId() == QMetaType::Double) return PlainNumber(v.toDouble());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "True" : "False";
    return v.toString();
}

bool BatchList::asBoolean(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    return !v.isNull() && v.toBool();
}

}  // namespace precifix
