#pragma once

#include "RowReader.h"
#include "SharedStrings.h"
#include "ZipPackage.h"

#include <string>
#include <vector>

namespace precifix {

// Worksheet `sheetNumber` (1 = first worksheet in the workbook's own order;
// chart sheets do not count) of an .xlsx package. Opening finds the sheet and
// reads the shared strings and which cell formats show dates; each read streams the sheet once, so
// memory holds the shared strings and one row, never the sheet. Throws WorkbookError.
class XlsxReader final : public RowReader {
public:
    XlsxReader(ZipPackage package, int sheetNumber);
    void read(const std::function<void(const SheetRow&)>& row) const override;

private:
    ZipPackage package_;
    std::string sheetPart_;
    SharedStrings strings_;
    std::vector<bool> dateStyles_;  // by cell format: shows a date or time
};

}  // namespace precifix
