#pragma once

#include "FieldDef.h"

#include <QAnyStringView>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <deque>
#include <vector>

namespace precifix {

// The list of the batch window (the csDados dataset): a field structure,
// rows of nullable values and a current row. A value is a null QVariant when
// the field is empty; otherwise qlonglong, double, QString or bool by the
// field's type. Writing converts to the field's type (texts are cut to the
// field's width, an empty text empties the field) and throws
// std::invalid_argument for an unknown field or a value that does not fit.
//
// A row holds only its non-empty values, so memory follows what the list
// holds, not rows times declared fields: a list file may declare many fields
// and leave most of them empty.
class BatchList {
public:
    BatchList();  // the list window's own fields, no rows
    explicit BatchList(std::vector<FieldDef> fields);

    const std::vector<FieldDef>& fields() const { return fields_; }
    int fieldIndex(QAnyStringView name) const;  // case-insensitive; -1 when absent
    // Adds a field after the others, empty in every row; returns its position.
    // Throws std::invalid_argument when the list has a field of that name.
    int addField(const FieldDef& field);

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
    // Keeps only `rows`, in that order, each at most once; the first becomes
    // current. Throws std::out_of_range for a row that does not exist.
    void keepRows(const std::vector<int>& rows);

    QVariant value(int row, QAnyStringView field) const;
    void setValue(int row, QAnyStringView field, const QVariant& value);
    // The same by the field's position in fields() (fieldIndex), for code that
    // walks every field or row without a lookup by name.
    QVariant valueAt(int row, int field) const;
    void setValueAt(int row, int field, const QVariant& value);
    bool isNull(int row, QAnyStringView field) const { return value(row, field).isNull(); }
    // Reads as the toolkit's fields do: an empty field gives 0, "" or false.
    qint64 asInteger(int row, QAnyStringView field) const;
    double asFloat(int row, QAnyStringView field) const;
    QString asString(int row, QAnyStringView field) const;
    bool asBoolean(int row, QAnyStringView field) const;

    // Same fields, same rows with the same values, same current row.
    bool operator==(const BatchList& other) const;

private:
    // A non-empty value: a number (integers and booleans too, all exact in a
    // double) or a text in the text pool.
    struct Cell {
        std::uint32_t field;
        std::uint32_t length;  // of a text, in UTF-16 units
        union {
            double number;
            std::uint64_t text;  // where the text starts in the pool
        };
    };
    // A row's cells, sorted by field, lie in a run of `capacity` cells from
    // `begin`; a row that outgrows its run moves to the end.
    struct Row {
        std::uint32_t begin = 0, size = 0, capacity = 0;
    };

    int requireField(QAnyStringView name) const;
    void requireRow(int row) const;
    void requireFieldIndex(int field) const;
    QVariant cellValue(const Cell& c) const;
    void store(int row, int field, const QVariant& converted);
    void makeRoom(Row& r);
    void release(const Row& r);
    std::uint64_t addText(const QString& text);
    void compactIfWasteful();

    std::vector<FieldDef> fields_;
    // Case-folded field name to its position: a list file may declare many fields.
    QHash<QString, int> index_;
    // Deques, so that growing never copies what is already stored.
    std::deque<Row> rows_;
    std::deque<Cell> cells_;
    std::deque<char16_t> texts_;
    std::size_t unusedCells_ = 0;  // runs left behind by rows that moved or went
    std::size_t unusedText_ = 0;   // texts overwritten or emptied
    int current_ = -1;
};

}  // namespace precifix
