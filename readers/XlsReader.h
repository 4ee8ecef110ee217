#pragma once

#include "Worksheet.h"

#include <QByteArray>
#include <QString>

namespace precifix {

// Reads worksheet `sheetNumber` (1 = first worksheet in the workbook's own
// order; chart sheets do not count) of a binary .xls workbook of Excel 97 or
// later (BIFF8): shared and in-cell texts, numbers, booleans, error values
// and the cached values of formulas. Everything is read from memory with
// every length checked, so no file can do more than end with WorkbookError.
Worksheet ReadXlsWorksheet(const QString& path, int sheetNumber);
Worksheet ReadXlsWorksheet(QByteArray bytes, int sheetNumber);

}  // namespace precifix
