#pragma once

#include "RowReader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace precifix {

// A .csv file as a workbook of one sheet. Opening reads the file once to
// learn how it is written: the separator from its first row (';', ',' or a
// tab, or the "sep=" line a spreadsheet may put first), the encoding (UTF-8,
// with or without its mark, when the whole file is valid UTF-8, else
// cp1252) and the decimal mark its numbers use. Fields in quotes may hold
// separators, line breaks and doubled quotes. A field that reads as a
// number, in decimal-comma ("1.234,56") or decimal-point ("1,234.56") form,
// is a number; a number such as "1.234" that both forms read follows the
// form the rest of the file uses. Every other field is text, as written.
// Throws WorkbookError.
class CsvReader final : public RowReader {
public:
    static constexpr std::size_t kMaxFile = std::size_t(1) << 30;

    CsvReader(const QString& path, int sheetNumber);
    explicit CsvReader(QByteArray bytes);  // a file already in memory
    void read(const std::function<void(const SheetRow&)>& row) const override;

private:
    // How the file is written, as opening found it.
    struct Layout {
        char separator = ';';
        char decimal = ',';
        bool cp1252 = false;
        std::size_t skip = 0;  // bytes before the first row: the UTF-8 mark, a "sep=" line
    };

    void study();
    // The file's first `limit` bytes, in pieces.
    void chunks(std::size_t limit,
                const std::function<void(const char* data, std::size_t size)>& sink) const;
    // The file from its first row on, past layout_.skip, in pieces.
    void body(const std::function<void(const char* data, std::size_t size)>& sink) const;

    QString path_;
    QByteArray bytes_;  // the file when given in memory
    Layout layout_;
};

}  // namespace precifix
