#pragma once

#include "Worksheet.h"

#include <QByteArray>
#include <QString>

namespace precifix {

// Opens the workbook at `path` and reads its worksheet `sheetNumber`
// (1 = first): what the import needs in place of the spreadsheet
// application. .xlsx and .xls are told apart by their content, not by the
// file's name. Throws WorkbookError, with the file's name in the message.
Worksheet ReadWorksheet(const QString& path, int sheetNumber);

// The same for an .xlsx workbook already in memory.
Worksheet ReadXlsxWorksheet(QByteArray bytes, int sheetNumber);

}  // namespace precifix
