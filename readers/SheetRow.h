#pragma once

#include "CellValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace precifix {

// One row of a worksheet as a reader hands it out: its number and its
// non-empty cells in column order. A reader fills one row, hands it on and
// fills it again for the next, so memory holds one row, never the sheet.
class SheetRow {
public:
    static constexpr std::size_t kMaxText = 32u << 20;  // the texts of one row

    explicit SheetRow(int number = 0) : number_(number) {}

    int number() const { return number_; }
    // No cell with a value and no formula without one.
    bool empty() const { return cells_.empty() && uncomputed_.empty(); }
    std::size_t size() const { return cells_.size(); }
    // The i-th stored cell, in column order.
    int column(std::size_t i) const { return cells_[i].column; }
    CellValue value(std::size_t i) const;
    CellValue cell(int column) const;  // from 1; empty when the row has none there

    // For readers. A text is copied into the row, a kept text is not: it
    // must outlive the row (a workbook's shared strings).
    void clear(int number);
    void setNumber(int number) { number_ = number; }  // the same cells in another row
    void addNumber(int column, double v);
    void addDate(int column, double serial);  // a number shown as a date or time
    void addUncomputed(int column);           // a formula without a value
    void addText(int column, std::string_view utf8);
    void addKeptText(int column, std::string_view utf8);
    // The last cell added again in the `count` columns after it.
    void repeatLast(int count);
    void finish();  // sorts cells that came out of order; a later cell wins

private:
    enum class Kind : std::uint8_t { Number, Date, Text, KeptText };
    struct Cell {
        std::uint16_t column;
        Kind kind;
        std::uint32_t size;  // of a text
        union {
            double number;
            std::size_t offset;  // of a text in texts_
            const char* kept;
        };
    };

    void add(const Cell& cell);
    std::string_view textOf(const Cell& cell) const;

    int number_;
    std::vector<Cell> cells_;
    std::vector<int> uncomputed_;  // columns of formulas without a value: no stored cell
    std::string texts_;
    bool sorted_ = true;
};

}  // namespace precifix
