#pragma once

#include "RowReader.h"
#include "ZipPackage.h"

#include <cstdint>

namespace precifix {

// Worksheet `sheetNumber` (1 = first table) of an OpenDocument spreadsheet
// (.ods): its content part streamed once per read, rows and cells written
// once with a repeat count handed out as the rows and cells they stand for,
// without holding more than one row. Covered cells (under a merged cell)
// read empty, as in an .xlsx; dates read as serial numbers. Whether the
// sheet exists is known once its content has been read. Throws WorkbookError.
class OdsReader final : public RowReader {
public:
    // What repeats may add to a sheet: far above any real sheet, and what a
    // few bytes of "repeat this 2^31 times" would otherwise cost in time.
    static constexpr std::uint64_t kMaxRepeatedCells = 64u << 20;

    OdsReader(ZipPackage package, int sheetNumber);
    void read(const std::function<void(const SheetRow&)>& row) const override;

private:
    ZipPackage package_;
    int sheetNumber_;
};

}  // namespace precifix
