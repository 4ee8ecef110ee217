#pragma once

#include "FieldDef.h"

#include <QAnyStringView>
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace precifix {

// The list of the batch window (the csDados dataset): a field structure,
// rows of nullable values and a current row. A value is a null QVariant when
// the field is empty; otherwise qlonglong, double, QString or bool by the
// field's type. Writing converts to the field's type (texts are cut to the
// field's width, an empty text empties the field) and throws
// std::invalid_argument for an unknown field or a value that does not fit.
class BatchList {
public:
    BatchList();  // the list window's own fields, no rows
    explicit BatchList(std::vector<FieldDef> fields);

    const std::vector<FieldDef>& fields() const { return fields_; }
    int fieldIndex(QAnyStringView name) const;  // case-insensitive; -1 when absent

    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int currentRow() const { return current_; }  // -1 when the list is empty
    void setCurrentRow(int row);                 // throws std::out_of_range

    int append();  // an empty row at the end, which becomes current; returns it
    // Appends a copy of `source`'s row, which becomes current; `source` has
    // the same fields (throws std::invalid_argument otherwise).
    int append(const BatchList& source, int row);
    // Removes a row; the row after it becomes current (the new last one when
    // it was the last).
    void deleteRow(int row);
    void clear();  // every row; the fields stay

    QVariant value(int row, QAnyStringView field) const;
    void setValue(int row, QAnyStringView field, const QVariant& value);
    // The same by field position (fieldIndex), for callers that look a name up once.
    const QVariant& valueAt(int row, int field) const;
    void setValueAt(int row, int field, const QVariant& value);
    bool isNull(int row, QAnyStringView field) const { return value(row, field).isNull(); }
    // Reads as the toolkit's fields do: an empty field gives 0, "" or false.
    qint64 asInteger(int row, QAnyStringView field) const;
    double asFloat(int row, QAnyStringView field) const;
    QString asString(int row, QAnyStringView field) const;
    bool asBoolean(int row, QAnyStringView field) const;

    bool operator==(const BatchList&) const = default;

private:
    int requireField(QAnyStringView name) const;
    void requireRow(int row) const;
    void requireFieldIndex(int field) const;

    std::vector<FieldDef> fields_;
    // Case-folded field name to its position: every value is reached by name,
    // and a list file may declare many fields.
    QHash<QString, int> index_;
    std::vector<std::vector<QVariant>> rows_;
    int current_ = -1;
};

}  // namespace precifix
