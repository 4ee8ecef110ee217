/*
 * Presents a BatchList to Qt views and announces every change made through it. A grid column leads
 * through order_ to the designed column, and from there through fieldIndex_ to the list's field;
 * shown() does this for reading, flags and editing alike. Rows are exposed only up to shownRows_,
 * which falls behind the list while appends are held. Each structural change sits between Qt's
 * begin and end calls, so changing the list's rows or fields elsewhere would leave views out of
 * step.
 */
#include "BatchListModel.h"

#include "Control.h"
#include "NumberText.h"

#include <algorithm>
#include <stdexcept>

namespace precifix {
namespace {

bool IsNumber(FieldType type) { return type == FieldType::Integer || type == FieldType::Float; }

QString CellText(const QVariant& v, FieldType type, bool editing) {
    if (v.isNull()) return {};
    switch (type) {
        case FieldType::Float:
            // The grid shows two decimals, but the editor opens with the fuller text, so editing
            // does not start from a rounded value.
            return editing ? FloatText(v.toDouble()) : FormatMask(v.toDouble(), "0.00");
        case FieldType::Boolean:
            return v.toBool() ? "True" : "False";
        case FieldType::Integer:
        case FieldType::String:
            break;
    }
    return v.toString();
}

// A typed cell as the field's own conversion reads it.
QVariant EditedValue(const QString& text, FieldType type) {
    // Blank input empties a number or boolean. In a text field, spaces go on as typed, and only a
    // truly empty text empties the field.
    if (text.trimmed().isEmpty() && type != FieldType::String) return {};
    switch (type) {
        case FieldType::Integer:
            if (const auto n = ParseInteger(text)) return QVariant(qlonglong(*n));
            throw std::invalid_argument(
                QString("'%1' não é um valor inteiro válido").arg(text).toStdString());
        case FieldType::Float:
            // Typed numbers use a decimal comma while the list reads texts with a point, so the
            // list is handed a double instead of the text.
            if (const auto d = ParseDecimalComma(text)) return QVariant(*d);
            throw std::invalid_argument(
                QString("'%1' não é um valor numérico válido").arg(text).toStdString());
        case FieldType::String:
        case FieldType::Boolean:
            break;
    }
    // Booleans stay text here; the list accepts TRUE or FALSE in either case and refuses the rest.
    return QVariant(text);
}

}  // namespace

// shown_ takes its size from the member columns_, not from the parameter already moved away. This
// works because columns_ is declared before shown_.
BatchListModel::BatchListModel(BatchList& list, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent),
      list_(list),
      columns_(std::move(columns)),
      shown_(columns_.size(), true),
      shownRows_(list.rowCount()) {
    for (std::size_t i = 0; i < columns_.size(); ++i) order_.push_back(int(i));
    resolveFields();
}

// Has to run again whenever the list's fields change: the positions would be stale, and appending
// a draft with other fields throws.
void BatchListModel::resolveFields() {
    fieldIndex_.clear();
    for (const Column& c : columns_) fieldIndex_.push_back(list_.fieldIndex(c.field));
    draft_ = BatchList(list_.fields());
}

bool BatchListModel::columnShown(int designColumn) const {
    return shown_.at(std::size_t(designColumn));
}

void BatchListModel::setColumnShown(int designColumn, bool shown) {
    // Returns before any signal when nothing changes; an unknown column throws here, also before
    // any signal.
    if (columnShown(designColumn) == shown) return;
    // Its place among the columns shown.
    int at = 0;
    // With columns 0 to 3 and column 1 hidden, showing column 3 counts 0 and 2, so it is inserted
    // at 2.
    for (int c = 0; c < designColumn; ++c) at += shown_[std::size_t(c)] ? 1 : 0;
    if (shown)
        beginInsertColumns({}, at, at);
    else
        beginRemoveColumns({}, at, at);
    shown_[std::size_t(designColumn)] = shown;
    // order_ must change between the begin and end calls, since columnCount is read from it.
    order_.clear();
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (shown_[c]) order_.push_back(int(c));
    if (shown)
        endInsertColumns();
    else
        endRemoveColumns();
}

int BatchListModel::appendRow(const std::function<void(BatchList& draft, int row)>& fill) {
    // Also drops a row left over from a fill that threw.
    draft_.clear();
    fill(draft_, draft_.append());
    const int row = list_.append(draft_, 0);
    if (!holding_) showHeldRows();
    return row;
}

void BatchListModel::holdAppends(bool hold) {
    holding_ = hold;
    if (!hold) showHeldRows();
}

void BatchListModel::showHeldRows() {
    if (shownRows_ >= list_.rowCount()) return;
    // The list already holds these rows, but rowCount still reports the old shownRows_, so the
    // view sees the count change inside the begin and end calls as Qt requires.
    beginInsertRows({}, shownRows_, list_.rowCount() - 1);
    shownRows_ = list_.rowCount();
    endInsertRows();
}

// Meant for changing values: a callback that deleted rows would do so without the row signals.
void BatchListModel::changeRows(const std::function<void(BatchList& list, int row)>& change) {
    int row = 0;
    const auto repaint = [&] {
        // Here `row` is the number of rows touched. A failure at row 4 raises it to 5, so rows 0
        // to 4 repaint; held rows are left out because the view does not know them.
        const int last = std::min(row, shownRows_) - 1;
        if (last >= 0) emit dataChanged(index(0, 0), index(last, columnCount() - 1));
    };
    try {
        for (; row < list_.rowCount(); ++row) change(list_, row);
    } catch (...) {
        ++row;  // the failing row may be half changed
        repaint();
        throw;
    }
    repaint();
}

void BatchListModel::deleteRow(int row) {
    if (row < 0 || row >= list_.rowCount()) return;
    // A held row was never announced, so it goes without signals and shownRows_ stays.
    if (row >= shownRows_) {
        list_.deleteRow(row);
        return;
    }
    beginRemoveRows({}, row, row);
    list_.deleteRow(row);
    --shownRows_;
    endRemoveRows();
}

void BatchListModel::clear() {
    replace([](BatchList& list) { list.clear(); });
}

void BatchListModel::replace(const std::function<void(BatchList& list)>& change) {
    beginResetModel();
    // Runs after a failure as well: the change may have altered part of the list, and the reset
    // that was begun must be ended.
    const auto restart = [this] {
        resolveFields();
        shownRows_ = list_.rowCount();
        endResetModel();
    };
    try {
        change(list_);
    } catch (...) {
        restart();
        throw;
    }
    restart();
}

int BatchListModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : shownRows_;
}

int BatchListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(order_.size());
}

// Returns null outside the visible columns. `field` may come back as -1 for a column the list
// lacks, which callers must test.
const BatchListModel::Column* BatchListModel::shown(int column, int* field) const {
    if (column < 0 || column >= int(order_.size())) return nullptr;
    const auto design = std::size_t(order_[std::size_t(column)]);
    if (field) *field = fieldIndex_[design];
    return &columns_[design];
}

QVariant BatchListModel::data(const QModelIndex& index, int role) const {
    int field = -1;
    const Column* column = shown(index.column(), &field);
    // An invalid index has column -1, so shown() rejects it before its row is used.
    if (!column || field < 0 || index.row() >= shownRows_) return {};
    const FieldType type = list_.fields()[std::size_t(field)].type;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return CellText(list_.valueAt(index.row(), field), type, role == Qt::EditRole);
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = column->alignment;
            // The column's own alignment wins over the default by type; booleans go left like
            // texts.
            if (!a) a = IsNumber(type) ? Qt::AlignRight : Qt::AlignLeft;
            return QVariant::fromValue(a | Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

QVariant BatchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const Column* column = shown(section);
    if (!column) return {};
    if (role == Qt::DisplayRole) return column->title;
    if (role == kColumnWidthRole) return column->width;
    return {};
}

Qt::ItemFlags BatchListModel::flags(const QModelIndex& index) const {
    int field = -1;
    const Column* column = shown(index.column(), &field);
    if (!column) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Matches the conditions in setData, so the grid offers no editor for a cell that would refuse
    // the result.
    if (!column->readOnly && field >= 0) f |= Qt::ItemIsEditable;
    return f;
}

bool BatchListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    int field = -1;
    const Column* column = shown(index.column(), &field);
    if (role != Qt::EditRole || !column || column->readOnly || field < 0 ||
        index.row() >= shownRows_)
        return false;
    try {
        // Both conversion steps can throw: EditedValue for unreadable text, the list for a value
        // that does not fit, such as a whole number beyond 32 bits. Either way the cell keeps its
        // old value.
        list_.setValueAt(index.row(), field,
                         EditedValue(value.toString(), list_.fields()[std::size_t(field)].type));
    } catch (const std::exception& failure) {
        if (onEditFailure) onEditFailure(failure);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

}  // namespace precifix
