#pragma once

#include "CellValue.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace precifix {

// The cells of one worksheet, held compactly (ten bytes a cell plus the text
// pool) and sorted by row and column, so any cell is found by reference in
// logarithmic time: for tools that look cells up anywhere. It is filled
// through the add calls and finish(); empty cells are never stored. Holding
// a whole sheet, it is capped at kMaxCells.
class Worksheet {
public:
    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxColumn = 16384;  // XFD
    static constexpr std::size_t kMaxCells = 16'000'000;

    // `ref` is column letters and a row number ("C12", "aa7"); a malformed
    // reference throws WorkbookError.
    CellValue cell(QStringView ref) const;
    CellValue cell(int row, int column) const;  // both from 1
    std::size_t cellCount() const { return columns_.size(); }
    // Every stored cell in row, then column order.
    void forEachCell(const std::function<void(int row, int column, const CellValue&)>& f) const;

    // A cell reference ("C12", " aa7 "), case-insensitive; a malformed one
    // throws WorkbookError.
    struct CellReference {
        int row;
        int column;
    };
    static CellReference Reference(QStringView ref);
    // "A" = 1 ... "XFD" = 16384, case-insensitive; 0 for anything else.
    static int ColumnNumber(QStringView letters);
    static QString ColumnLetters(int column);

    // For readers. Strings live in one pool; a text cell names its string.
    std::uint32_t addString(std::string_view utf8);
    std::size_t stringCount() const { return stringEnds_.size(); }
    void addNumber(int row, int column, double v);
    void addDate(int row, int column, double serial);  // a number shown as a date or time
    void addText(int row, int column, std::uint32_t string);
    void finish();  // sorts cells that came out of order; a later cell wins

private:
    struct RowSpan {
        std::uint32_t row;
        std::uint32_t first;  // index of the row's first cell
    };
    static constexpr std::uint16_t kTextBit = 0x8000;
    static constexpr std::uint16_t kDateBit = 0x4000;
    static constexpr std::uint16_t kColumnMask = 0x3FFF;

    void add(int row, int column, std::uint16_t kind, double value);
    CellValue valueAt(std::size_t i) const;
    std::size_t rowEnd(std::size_t span) const;

    std::vector<RowSpan> rows_;
    std::vector<std::uint16_t> columns_;  // column - 1, and the text or date bit
    std::vector<double> values_;          // the number, or the string's index
    std::string pool_;
    std::vector<std::uint32_t> stringEnds_;
    bool sorted_ = true;
    mutable std::size_t lastSpan_ = 0;  // where the last lookup found its row
};

}  // namespace precifix
