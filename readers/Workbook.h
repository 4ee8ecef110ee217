#pragma once

#include "SheetRow.h"
#include "Worksheet.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace precifix {

class RowReader;

// Worksheet `sheetNumber` (1 = first) of the workbook at `path`, read row by
// row: what the import needs in place of the spreadsheet application.
// .xlsx, .ods and .xls are told apart by their content; a file that is none
// of them is read as .csv when its name says so. Opening finds the sheet (an
// .ods says how many it has only once read); every error is a WorkbookError
// with the file's name in the message.
class WorksheetReader {
public:
    WorksheetReader(const QString& path, int sheetNumber);
    ~WorksheetReader();
    WorksheetReader(WorksheetReader&&) noexcept;
    WorksheetReader& operator=(WorksheetReader&&) noexcept;

    // Hands each row that holds a cell to `row`, in the file's order, until
    // it returns false. Memory holds one row and an .xlsx's shared strings
    // (an .xls is read whole when opened). What `row` throws passes through
    // unchanged.
    void read(const std::function<bool(const SheetRow&)>& row) const;

private:
    QString name_;
    std::unique_ptr<RowReader> rows_;
};

// The whole worksheet in memory, for looking cells up anywhere; capped at
// Worksheet::kMaxCells. Throws WorkbookError.
Worksheet ReadWorksheet(const QString& path, int sheetNumber);

// The same for an .xlsx workbook already in memory.
Worksheet ReadXlsxWorksheet(QByteArray bytes, int sheetNumber);

}  // namespace precifix
