/*
 * Holds the cells of one worksheet row, to be filled, read and cleared again for the next row. The
 * add methods append cells in the order given, finish() puts them in column order if they came
 * otherwise, and value() and cell() read them. Texts lie in texts_ or, for kept ones, with the
 * caller.
 */
#include "SheetRow.h"

#include "WorkbookError.h"
#include "Worksheet.h"

#include <algorithm>

namespace precifix {

CellValue SheetRow::value(std::size_t i) const {
    const Cell& c = cells_[i];
    if (c.kind == Kind::Number) return CellValue::Number(c.number);
    if (c.kind == Kind::Date) return CellValue::Date(c.number);
    const std::string_view text = textOf(c);
    return CellValue::Text(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

CellValue SheetRow::cell(int column) const {
    // Most rows are dense: the cell of column n is the n-th.
    const auto at = std::size_t(column - 1);
    if (column >= 1 && at < cells_.size() && cells_[at].column == column) return value(at);
    // The binary search relies on ascending columns, so finish() must have run on a row filled out
    // of order.
    const auto c = std::lower_bound(cells_.begin(), cells_.end(), column,
                                    [](const Cell& s, int v) { return s.column < v; });
    if (c != cells_.end() && c->column == column) return value(std::size_t(c - cells_.begin()));
    if (std::find(uncomputed_.begin(), uncomputed_.end(), column) != uncomputed_.end())
        return CellValue::Uncomputed();
    return {};
}

std::string_view SheetRow::textOf(const Cell& c) const {
    if (c.kind == Kind::KeptText) return {c.kept, c.size};
    return std::string_view(texts_).substr(c.offset, c.size);
}

void SheetRow::clear(int number) {
    number_ = number;
    cells_.clear();
    uncomputed_.clear();
    texts_.clear();
    sorted_ = true;
}

void SheetRow::add(const Cell& cell) {
    if (cell.column < 1 || cell.column > Worksheet::kMaxColumn)
        throw WorkbookError("A planilha tem uma célula fora dos limites de linhas e colunas.");
    // Equal columns count as unsorted too, so that finish() also removes duplicates.
    if (!cells_.empty() && cells_.back().column >= cell.column) sorted_ = false;
    cells_.push_back(cell);
}

void SheetRow::addNumber(int column, double v) {
    // Narrowed to 16 bits as it is, 65537 would wrap to column 1 and pass add(); clamped, it stays
    // 65535, and a negative column becomes 0, which add() refuses.
    Cell c{std::uint16_t(std::clamp(column, 0, 0xFFFF)), Kind::Number, 0, {}};
    c.number = v;
    add(c);
}

void SheetRow::addDate(int column, double serial) {
    Cell c{std::uint16_t(std::clamp(column, 0, 0xFFFF)), Kind::Date, 0, {}};
    c.number = serial;
    add(c);
}

void SheetRow::addUncomputed(int column) {
    if (column < 1 || column > Worksheet::kMaxColumn)
        throw WorkbookError("A planilha tem uma célula fora dos limites de linhas e colunas.");
    uncomputed_.push_back(column);
}

void SheetRow::addText(int column, std::string_view utf8) {
    if (texts_.size() + utf8.size() > kMaxText)
        throw WorkbookError(
            QString("A linha %1 da planilha tem textos demais.").arg(number_).toStdString());
    Cell c{
        std::uint16_t(std::clamp(column, 0, 0xFFFF)), Kind::Text, std::uint32_t(utf8.size()), {}};
    // An offset and not a pointer, as texts_ may move its bytes when it grows.
    c.offset = texts_.size();
    texts_.append(utf8);
    add(c);
}

void SheetRow::addKeptText(int column, std::string_view utf8) {
    Cell c{std::uint16_t(std::clamp(column, 0, 0xFFFF)),
           Kind::KeptText,
           std::uint32_t(utf8.size()),
           {}};
    // Only the pointer is stored: the caller's bytes must stay in place for as long as the row is
    // read.
    c.kept = utf8.data();
    add(c);
}

void SheetRow::repeatLast(int count) {
    if (cells_.empty() || count <= 0) return;
    if (cells_.back().column + count > Worksheet::kMaxColumn)
        throw WorkbookError("A planilha tem colunas demais.");
    // Copied first, as push_back may move the cells. The copies of a text share its bytes.
    Cell c = cells_.back();
    for (int i = 0; i < count; ++i) {
        ++c.column;
        cells_.push_back(c);
    }
}

void SheetRow::finish() {
    if (sorted_) return;
    // Rare: a writer that puts a row's cells out of order, or a cell twice.
    std::stable_sort(cells_.begin(), cells_.end(),
                     [](const Cell& a, const Cell& b) { return a.column < b.column; });
    // Columns 2, 1, 2 sort to 1, 2, 2 with the equal ones still in order of arrival, and the last
    // of each group is kept.
    std::vector<Cell> kept;
    kept.reserve(cells_.size());
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (i + 1 == cells_.size() || cells_[i + 1].column != cells_[i].column)
            kept.push_back(cells_[i]);  // the later one wins
    cells_ = std::move(kept);
    sorted_ = true;
}

}  // namespace precifix
