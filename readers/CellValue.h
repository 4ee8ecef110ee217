#pragma once

#include <QString>

namespace precifix {

// One cell as the import reads it: what the spreadsheet's `Value` gave.
// Booleans read as the numbers 1 and 0, dates as their serial numbers and
// error values (#N/A) as their text.
struct CellValue {
    enum class Kind { Empty, Number, Text };

    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
    // A number the cell's type or format shows as a date or time; `number`
    // is its serial all the same, so a reader of numbers sees no difference.
    bool date = false;
    // A formula whose value the file does not hold (its writer computes no
    // formulas): it reads empty, though the cell is not.
    bool uncomputed = false;

    static CellValue Number(double v) { return {Kind::Number, v, {}}; }
    static CellValue Date(double serial) { return {Kind::Number, serial, {}, true}; }
    static CellValue Text(QString t) { return {Kind::Text, 0, std::move(t)}; }
    static CellValue Uncomputed() { return {Kind::Empty, 0, {}, false, true}; }

    bool isEmpty() const { return kind == Kind::Empty; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isText() const { return kind == Kind::Text; }
    // The value turned into text as the system's locale does it: numbers with
    // 15 significant digits and a decimal comma (110.00000000000001 gives
    // "110", 12.5 gives "12,5"), so ParseNumber reads them back.
    QString toText() const;
};

// An empty cell, an empty text or a number equal to 0 contributes nothing.
bool IsBlankCell(const CellValue& cell);

}  // namespace precifix
