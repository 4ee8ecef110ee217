#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>
#include <vector>

namespace precifix::db {

// One column value of a row, read the way a dataset field reads it: NULL
// reads as 0, an empty text or an invalid date; numbers and texts convert
// into each other (decimal comma, as the clerk writes numbers).
class Value {
public:
    Value() = default;
    explicit Value(QVariant v) : v_(std::move(v)) {}

    bool isNull() const { return !v_.isValid(); }
    // Throw ConversionError when a text is not a number or a date.
    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;

private:
    QVariant v_;  // invalid for NULL
};

// One row; columns by index or by name. Names compare case-insensitively,
// since the database upper-cases unquoted names.
class Row {
public:
    Row(std::shared_ptr<const QStringList> columns, std::vector<QVariant> values);

    int size() const { return static_cast<int>(values_.size()); }
    Value operator[](int index) const;              // throws DatabaseError out of range
    Value operator[](const QString& column) const;  // throws DatabaseError for unknown names
    // The same for names written in the code (UTF-8), found without making a QString.
    Value operator[](const char* column) const;

private:
    std::shared_ptr<const QStringList> columns_;
    std::vector<QVariant> values_;
};

// All rows of a statement (results here are small).
class Result {
public:
    Result() : columns_(std::make_shared<QStringList>()) {}
    explicit Result(QStringList columns);
    explicit Result(std::shared_ptr<const QStringList> columns) : columns_(std::move(columns)) {}

    const QStringList& columns() const { return *columns_; }
    int columnIndex(const QString& column) const;  // -1 when unknown
    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](int index) const { return rows_.at(static_cast<size_t>(index)); }
    std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
    std::vector<Row>::const_iterator end() const { return rows_.end(); }

    // The column of the first row, as a dataset positioned on its first row
    // reads it: without rows the value is NULL. Unknown names still throw.
    Value value(const QString& column) const;

    void append(std::vector<QVariant> values);

private:
    std::shared_ptr<const QStringList> columns_;
    std::vector<Row> rows_;
};

}  // namespace precifix::db
