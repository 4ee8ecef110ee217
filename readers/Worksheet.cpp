/*
 * Keeps a sheet's cells in parallel arrays and finds them by binary search. The add calls append
 * to columns_ and values_ and open a span in rows_ when the row changes; finish then sorts if
 * something came out of order, and must run before lookups. Texts lie end to end in pool_, and a
 * text cell's value is the index of its string. Lookups and forEachCell both decode cells through
 * valueAt.
 */
#include "Worksheet.h"

#include "WorkbookError.h"

#include <algorithm>
#include <tuple>

namespace precifix {

int Worksheet::ColumnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z') return 0;
        // Base 26 with digits 1 to 26: "AA" is 1 * 26 + 1 = 27. Three letters reach 18278 (ZZZ),
        // hence the limit check at the end.
        n = n * 26 + (u - 'A' + 1);
    }
    return n <= kMaxColumn ? n : 0;
}

QString Worksheet::ColumnLetters(int column) {
    QString s;
    while (column > 0) {
        // There is no zero digit, so one is taken off before each division: 28 gives B (27 % 26 =
        // 1), then 27 / 26 = 1 gives A, together "AB". A column below 1 gives an empty string.
        const int d = (column - 1) % 26;
        s.prepend(QChar('A' + d));
        column = (column - 1) / 26;
    }
    return s;
}

CellValue Worksheet::cell(QStringView ref) const {
    const CellReference r = Reference(ref);
    return cell(r.row, r.column);
}

Worksheet::CellReference Worksheet::Reference(QStringView ref) {
    // Parsed by hand: the import names every cell it reads by reference.
    const QStringView t = ref.trimmed();
    int column = 0, row = 0;
    qsizetype i = 0;
    for (; i < t.size() && i < 3; ++i) {
        const char16_t c = t[i].unicode();
        const int letter = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' : -1;
        if (letter < 0) break;
        column = column * 26 + letter + 1;
    }
    const qsizetype digits = i;
    // Eight digits at most keep the row well inside an int; a ninth stays unread and fails the
    // length test below.
    for (; i < t.size() && i - digits < 8; ++i) {
        const char16_t c = t[i].unicode();
        if (c < '0' || c > '9') break;
        row = row * 10 + (c - '0');
    }
    if (digits == 0 || i == digits || i != t.size() || column > kMaxColumn || row < 1 ||
        row > kMaxRow)
        throw WorkbookError(
            QString("Referência de célula inválida: \"%1\"").arg(ref.toString()).toStdString());
    return {row, column};
}

std::size_t Worksheet::rowEnd(std::size_t span) const {
    // A span stores just its start; it ends where the next begins, or at the last cell.
    return span + 1 < rows_.size() ? rows_[span + 1].first : columns_.size();
}

CellValue Worksheet::cell(int row, int column) const {
    // The import reads a row's cells one after another, then the next row.
    auto r = rows_.begin() + std::ptrdiff_t(std::min(lastSpan_, rows_.size()));
    if (r == rows_.end() || int(r->row) != row) {
        if (r != rows_.end() && r + 1 != rows_.end() && int(r[1].row) == row)
            ++r;
        else
            r = std::lower_bound(rows_.begin(), rows_.end(), row,
                                 [](const RowSpan& s, int v) { return int(s.row) < v; });
        if (r == rows_.end() || int(r->row) != row) return {};
        lastSpan_ = std::size_t(r - rows_.begin());
    }
    const auto first = columns_.begin() + r->first;
    const auto last = columns_.begin() + rowEnd(std::size_t(r - rows_.begin()));
    // Stored columns count from 0 and carry the kind in their top bits, so both are undone: a text
    // in column 3 is held as 0x8002 and compares as 2.
    const auto c = std::lower_bound(
        first, last, column - 1, [](std::uint16_t s, int v) { return int(s & kColumnMask) < v; });
    if (c == last || int(*c & kColumnMask) != column - 1) return {};
    return valueAt(std::size_t(c - columns_.begin()));
}

CellValue Worksheet::valueAt(std::size_t i) const {
    if (columns_[i] & kDateBit) return CellValue::Date(values_[i]);
    if (!(columns_[i] & kTextBit)) return CellValue::Number(values_[i]);
    // A double holds each 32-bit index exactly. With string ends 5 and 8, string 1 is bytes 5 up
    // to 8.
    const auto s = static_cast<std::size_t>(values_[i]);
    const std::uint32_t begin = s == 0 ? 0 : stringEnds_[s - 1];
    return CellValue::Text(
        QString::fromUtf8(pool_.data() + begin, qsizetype(stringEnds_[s] - begin)));
}

void Worksheet::forEachCell(
    const std::function<void(int row, int column, const CellValue&)>& f) const {
    for (std::size_t span = 0; span < rows_.size(); ++span)
        for (std::size_t i = rows_[span].first; i < rowEnd(span); ++i)
            f(int(rows_[span].row), (columns_[i] & kColumnMask) + 1, valueAt(i));
}

std::uint32_t Worksheet::addString(std::string_view utf8) {
    // Ends and indexes are kept in 32 bits, so neither the pool nor the count may outgrow them.
    // Equal strings are not merged.
    if (pool_.size() + utf8.size() > UINT32_MAX || stringEnds_.size() >= UINT32_MAX)
        throw WorkbookError("A planilha tem textos demais.");
    pool_.append(utf8);
    stringEnds_.push_back(std::uint32_t(pool_.size()));
    return std::uint32_t(stringEnds_.size() - 1);
}

void Worksheet::addNumber(int row, int column, double v) { add(row, column, 0, v); }

void Worksheet::addDate(int row, int column, double serial) { add(row, column, kDateBit, serial); }

void Worksheet::addText(int row, int column, std::uint32_t string) {
    if (string >= stringEnds_.size())
        throw WorkbookError("A planilha cita um texto que não existe.");
    add(row, column, kTextBit, double(string));
}

void Worksheet::add(int row, int column, std::uint16_t kind, double value) {
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        throw WorkbookError("A planilha tem uma célula fora dos limites de linhas e colunas.");
    if (columns_.size() >= kMaxCells) throw WorkbookError("A planilha tem células demais.");
    // The highest column, 16384, becomes 0x3FFF and fills the mask exactly, leaving the two top
    // bits for the kind.
    const auto col = std::uint16_t(column - 1);
    if (rows_.empty() || int(rows_.back().row) != row) {
        if (!rows_.empty() && int(rows_.back().row) > row) sorted_ = false;
        rows_.push_back({std::uint32_t(row), std::uint32_t(columns_.size())});
    } else if ((columns_.back() & kColumnMask) >= col) {
        // An equal column counts as out of order too, so that finish gets to drop the earlier of
        // two cells.
        sorted_ = false;
    }
    columns_.push_back(std::uint16_t(col | kind));
    values_.push_back(value);
}

void Worksheet::finish() {
    if (sorted_) return;
    // Rare: a writer that puts rows or cells out of order, or a cell twice.
    std::vector<std::tuple<std::uint32_t, std::uint16_t, std::uint32_t>> cells;
    cells.reserve(columns_.size());
    for (std::size_t span = 0; span < rows_.size(); ++span)
        for (std::size_t i = rows_[span].first; i < rowEnd(span); ++i)
            cells.emplace_back(rows_[span].row, columns_[i] & kColumnMask, std::uint32_t(i));
    // Stability keeps cells of the same place in the order they were added, on which the choice of
    // the later one rests: B2 added as 5 and then as 7 stays 7.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<RowSpan> rows;
    std::vector<std::uint16_t> columns;
    std::vector<double> values;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const auto [row, col, i] = cells[k];
        if (k + 1 < cells.size() && std::get<0>(cells[k + 1]) == row &&
            std::get<1>(cells[k + 1]) == col)
            continue;  // the later one wins
        if (rows.empty() || rows.back().row != row)
            rows.push_back({row, std::uint32_t(columns.size())});
        // Copied with its kind bits. The text pool is left alone, as values still name strings by
        // index.
        columns.push_back(columns_[i]);
        values.push_back(values_[i]);
    }
    rows_ = std::move(rows);
    columns_ = std::move(columns);
    values_ = std::move(values);
    sorted_ = true;
}

}  // namespace precifix
