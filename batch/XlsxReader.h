#pragma once

#include "Worksheet.h"
#include "ZipPackage.h"

namespace precifix {

// Reads worksheet `sheetNumber` (1 = first worksheet in the workbook's own
// order; chart sheets do not count) of an .xlsx package. The sheet is
// streamed once into a Worksheet; memory grows with the texts and the stored
// cells, never with the XML. Throws WorkbookError.
Worksheet ReadXlsxWorksheet(const ZipPackage& package, int sheetNumber);

}  // namespace precifix
