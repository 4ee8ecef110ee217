/*
 * Keeps the batch list in three pools: row descriptors, cells sorted by field within each row's
 * run, and one pool of UTF-16 text. Writes by name or position are converted to the field's type
 * and end in store(), which finds or opens the cell's place; reads go through a binary search and
 * rebuild a QVariant. Overwritten texts and abandoned runs are only counted as unused, and
 * compactIfWasteful() rebuilds the pools when the count grows too large. Cell positions are
 * therefore good only until the next write, and code that changes the pools must keep the counters
 * in step.
 */
#include "BatchList.h"

#include "ListFields.h"
#include "PlainNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace precifix {
namespace {

// Never returning is what lets Convert use the optional number straight after its check.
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

// An empty result means the field is to be emptied. Only a text of length zero counts as empty: a
// single space is kept in a String field.
QVariant Convert(const FieldDef& f, const QVariant& v) {
    if (v.isNull()) return {};
    const bool isText = v.typeId() == QMetaType::QString;
    if (isText && v.toString().isEmpty()) return {};
    switch (f.type) {
        case FieldType::Integer: {
            const std::optional<double> d = ToNumber(v);
            // The range is checked before the cast, which would be undefined for a number too
            // large. 2.0 passes as 2, while 2.5 and 2147483648 are refused.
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
            // The width counts UTF-16 units, and a width of 0 means no limit.
            if (f.width > 0 && s.size() > f.width) s.truncate(f.width);
            return QVariant(s);
        }
        case FieldType::Boolean:
            // Numbers are refused here, even 0 and 1: only a real boolean or the words TRUE and
            // FALSE, in either case and with spaces around them, are accepted.
            if (v.typeId() == QMetaType::Bool) return v;
            if (isText) {
                const QString s = v.toString().trimmed();
                if (s.compare("TRUE", Qt::CaseInsensitive) == 0) return QVariant(true);
                if (s.compare("FALSE", Qt::CaseInsensitive) == 0) return QVariant(false);
            }
            BadValue(f, v);
    }
    return {};
}

}  // namespace

BatchList::BatchList() : BatchList(ListFields()) {}

BatchList::BatchList(std::vector<FieldDef> fields) : fields_(std::move(fields)) {
    // The limit lets a position fit an int and keeps the doubling of a run's capacity in makeRoom
    // within 32 bits, as a run needs no more cells than there are fields.
    if (fields_.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::invalid_argument("campos demais");
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString key = fields_[i].name.toCaseFolded();
        if (!index_.contains(key)) index_.insert(key, int(i));  // the first of a name wins
    }
}

// Stricter than the constructor, which accepts repeated names and leaves the later ones reachable
// by position only.
int BatchList::addField(const FieldDef& field) {
    const QString key = field.name.toCaseFolded();
    if (index_.contains(key))
        throw std::invalid_argument(
            QString("A lista já tem o campo %1").arg(field.name).toStdString());
    // Rows hold only their non-empty values: a new field is empty in all of them.
    fields_.push_back(field);
    index_.insert(key, int(fields_.size() - 1));
    return int(fields_.size() - 1);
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
    if (field < 0 || std::size_t(field) >= fields_.size())
        throw std::out_of_range(QString("A lista não tem o campo %1").arg(field).toStdString());
}

void BatchList::setCurrentRow(int row) {
    requireRow(row);
    current_ = row;
}

int BatchList::append() {
    if (rows_.size() >= std::size_t(std::numeric_limits<int>::max()))
        throw std::length_error("A lista tem linhas demais");
    // An empty run at the end, which grows in place while the row is filled.
    rows_.push_back({std::uint32_t(cells_.size()), 0, 0});
    // While this row's run is the last one it grows without moving. If another row takes cells
    // first, this one gets a new run on its next write.
    current_ = rowCount() - 1;
    return current_;
}

int BatchList::append(const BatchList& source, int row) {
    if (source.fields_ != fields_)
        throw std::invalid_argument("A linha copiada é de uma lista com outros campos");
    source.requireRow(row);
    // Cell by cell through values: `source` may be this list, whose store grows.
    const Row from = source.rows_[std::size_t(row)];
    const int r = append();
    // The new row's run is last and grows in place, so it adds no waste and sets off no
    // compaction. That keeps `from` valid when the source is this same list. The values skip
    // Convert because equal fields mean they already have the right type.
    for (std::uint32_t i = 0; i < from.size; ++i) {
        const Cell& c = source.cells_[from.begin + i];
        store(r, int(c.field), source.cellValue(c));
    }
    return r;
}

void BatchList::deleteRow(int row) {
    requireRow(row);
    // Has to come before the erase, since release() reads the row's run to count what it leaves
    // behind.
    release(rows_[std::size_t(row)]);
    rows_.erase(rows_.begin() + row);
    current_ = rows_.empty() ? -1 : std::min(row, rowCount() - 1);
    compactIfWasteful();
}

void BatchList::clear() {
    rows_.clear();
    cells_.clear();
    texts_.clear();
    // The counters describe the pools just emptied; left as they were, they would set off needless
    // compactions later.
    unusedCells_ = unusedText_ = 0;
    current_ = -1;
}

// The whole request is checked before anything changes, so a bad or repeated row leaves the list
// as it was. Only the descriptors are reordered: keeping {2, 0} of four rows makes old row 2 the
// first and releases rows 1 and 3.
void BatchList::keepRows(const std::vector<int>& rows) {
    std::vector<bool> kept(rows_.size());
    for (const int row : rows) {
        requireRow(row);
        if (kept[std::size_t(row)])
            throw std::out_of_range(QString("Linha %1 repetida").arg(row).toStdString());
        kept[std::size_t(row)] = true;
    }
    std::deque<Row> selected;
    for (const int row : rows) selected.push_back(rows_[std::size_t(row)]);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!kept[i]) release(rows_[i]);
    rows_ = std::move(selected);
    current_ = rows_.empty() ? -1 : 0;
    compactIfWasteful();
}

QVariant BatchList::cellValue(const Cell& c) const {
    switch (fields_[c.field].type) {
        case FieldType::Integer:
            return QVariant(qlonglong(c.number));
        case FieldType::Float:
            return QVariant(c.number);
        case FieldType::Boolean:
            return QVariant(c.number != 0);
        case FieldType::String:
            break;
    }
    // A deque is not contiguous, so the text cannot be wrapped or copied as one block.
    QString s(qsizetype(c.length), Qt::Uninitialized);
    const auto from = texts_.begin() + std::ptrdiff_t(c.text);
    std::copy(from, from + c.length, s.data());
    return QVariant(s);
}

QVariant BatchList::value(int row, QAnyStringView field) const {
    return valueAt(row, requireField(field));
}

QVariant BatchList::valueAt(int row, int field) const {
    requireFieldIndex(field);
    requireRow(row);
    const Row& r = rows_[std::size_t(row)];
    // The search relies on the cells being sorted by field, which store() maintains. No cell for
    // the field means the value is empty.
    const auto first = cells_.begin() + r.begin, last = first + r.size;
    const auto c =
        std::lower_bound(first, last, std::uint32_t(field),
                         [](const Cell& cell, std::uint32_t f) { return cell.field < f; });
    return c != last && c->field == std::uint32_t(field) ? cellValue(*c) : QVariant();
}

void BatchList::setValue(int row, QAnyStringView field, const QVariant& value) {
    setValueAt(row, requireField(field), value);
}

void BatchList::setValueAt(int row, int field, const QVariant& value) {
    requireFieldIndex(field);
    requireRow(row);
    store(row, field, Convert(fields_[std::size_t(field)], value));
}

// Takes a value already converted to the field's type, with row and field already checked. A null
// value removes the cell; another one overwrites the cell or inserts it in field order.
void BatchList::store(int row, int field, const QVariant& converted) {
    Row& r = rows_[std::size_t(row)];
    const bool text = fields_[std::size_t(field)].type == FieldType::String;
    auto first = cells_.begin() + r.begin;
    auto c = std::lower_bound(first, first + r.size, std::uint32_t(field),
                              [](const Cell& cell, std::uint32_t f) { return cell.field < f; });
    // Kept as an index because growing the deque invalidates its iterators.
    std::size_t at = std::size_t(c - cells_.begin());
    const bool present = at < r.begin + r.size && cells_[at].field == std::uint32_t(field);
    // The old text is never reused, whether it is replaced or emptied, so its length counts as
    // waste in both cases.
    if (present && text) unusedText_ += cells_[at].length;
    if (converted.isNull()) {
        if (present) {
            // Closes the gap to keep the run dense and sorted. The capacity stays, so the freed
            // cell serves the row's next insertion.
            std::move(cells_.begin() + std::ptrdiff_t(at + 1), cells_.begin() + r.begin + r.size,
                      cells_.begin() + std::ptrdiff_t(at));
            --r.size;
        }
        compactIfWasteful();
        return;
    }
    Cell cell{std::uint32_t(field), 0, {0}};
    if (text) {
        const QString s = converted.toString();
        cell.length = std::uint32_t(s.size());
        cell.text = addText(s);
    } else {
        cell.number = converted.toDouble();
    }
    if (!present) {
        // makeRoom may move the run, so the place is remembered relative to its start and worked
        // out again afterwards.
        const std::size_t offset = at - r.begin;
        makeRoom(r);
        at = r.begin + offset;
        // Opens the gap from the back so that no cell is overwritten: inserting field 3 between 1
        // and 4 first shifts 4 one place right.
        std::move_backward(cells_.begin() + std::ptrdiff_t(at), cells_.begin() + r.begin + r.size,
                           cells_.begin() + r.begin + r.size + 1);
        ++r.size;
    }
    cells_[at] = cell;
    compactIfWasteful();
}

// A row that goes leaves its run and its texts behind.
void BatchList::release(const Row& r) {
    for (std::size_t i = r.begin; i < r.begin + r.size; ++i)
        if (fields_[cells_[i].field].type == FieldType::String) unusedText_ += cells_[i].length;
    // The whole capacity is lost with the row, spare cells included.
    unusedCells_ += r.capacity;
}

// Room for one more cell in the row's run: in place when the run ends the
// cells, else in a run twice as long at the end.
void BatchList::makeRoom(Row& r) {
    if (r.size < r.capacity) return;
    // Leaves room for the longest possible new run, one cell per field, so that 32-bit positions
    // cannot overflow.
    if (cells_.size() >= std::numeric_limits<std::uint32_t>::max() - fields_.size())
        throw std::length_error("A lista tem valores demais");
    if (r.begin + r.capacity == cells_.size()) {
        cells_.push_back({});
        ++r.capacity;
        return;
    }
    const std::uint32_t begin = std::uint32_t(cells_.size());
    // A capacity of 3 becomes 6, and 0 becomes 4, but never more than the number of fields: with 5
    // fields, 3 becomes 5.
    const std::uint32_t capacity = std::min<std::uint32_t>(
        std::max<std::uint32_t>(4, 2 * r.capacity), std::uint32_t(fields_.size()));
    cells_.resize(cells_.size() + capacity);
    std::copy(cells_.begin() + r.begin, cells_.begin() + r.begin + r.size, cells_.begin() + begin);
    unusedCells_ += r.capacity;
    r.begin = begin;
    r.capacity = capacity;
}

std::uint64_t BatchList::addText(const QString& text) {
    const std::uint64_t at = texts_.size();
    texts_.insert(texts_.end(), text.utf16(), text.utf16() + text.size());
    return at;
}

// Rows that moved or went, and texts that were replaced, leave space behind;
// once it outweighs what is used, everything is copied anew, tightly.
void BatchList::compactIfWasteful() {
    // Both tests must hold, so small lists are left alone and the cost of copying is spread over
    // many writes. With 5000 unused cells, a pool of 9000 is rebuilt and one of 12000 is not.
    const bool cellsWasted = unusedCells_ > 4096 && unusedCells_ > cells_.size() / 2;
    const bool textWasted = unusedText_ > 65536 && unusedText_ > texts_.size() / 2;
    if (!cellsWasted && !textWasted) return;
    std::deque<Cell> cells;
    std::deque<char16_t> texts;
    for (Row& r : rows_) {
        const std::uint32_t begin = std::uint32_t(cells.size());
        for (std::size_t i = r.begin; i < r.begin + r.size; ++i) {
            Cell c = cells_[i];
            if (fields_[c.field].type == FieldType::String) {
                const auto from = texts_.begin() + std::ptrdiff_t(c.text);
                c.text = texts.size();
                texts.insert(texts.end(), from, from + c.length);
            }
            cells.push_back(c);
        }
        r.begin = begin;
        // Spare capacity is dropped, so a row that is not last moves to a new run when it next
        // gains a cell.
        r.capacity = r.size;
    }
    cells_ = std::move(cells);
    texts_ = std::move(texts);
    unusedCells_ = unusedText_ = 0;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 BatchList::asInteger(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    return v.isNull() ? 0 : std::llround(v.toDouble());
}

double BatchList::asFloat(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString BatchList::asString(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    // Floats go through PlainNumber rather than QVariant's own conversion; an empty field falls
    // through to the last line and gives an empty text.
    if (v.typeId() == QMetaType::Double) return PlainNumber(v.toDouble());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "True" : "False";
    return v.toString();
}

bool BatchList::asBoolean(int row, QAnyStringView field) const {
    const QVariant v = value(row, field);
    return !v.isNull() && v.toBool();
}

// Compares what the rows hold, not where it lies, so two lists with different write histories can
// be equal.
bool BatchList::operator==(const BatchList& other) const {
    if (fields_ != other.fields_ || current_ != other.current_ ||
        rows_.size() != other.rows_.size())
        return false;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const Row& a = rows_[row];
        const Row& b = other.rows_[row];
        // Empty fields have no cell, so a different count already means a different value
        // somewhere.
        if (a.size != b.size) return false;
        for (std::uint32_t i = 0; i < a.size; ++i) {
            const Cell& x = cells_[a.begin + i];
            const Cell& y = other.cells_[b.begin + i];
            if (x.field != y.field || cellValue(x) != other.cellValue(y)) return false;
        }
    }
    return true;
}

}  // namespace precifix
