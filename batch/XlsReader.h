#pragma once

#include "Worksheet.h"

#include <QString>

namespace precifix {

// Reads worksheet `sheetNumber` (1 = first) of a binary .xls workbook through
// libfreexl. Throws WorkbookError.
Worksheet ReadXlsWorksheet(const QString& path, int sheetNumber);

}  // namespace precifix
