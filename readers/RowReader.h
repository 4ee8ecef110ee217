#pragma once

#include "SheetRow.h"

#include <functional>

namespace precifix {

// A worksheet read row by row: what the reader of every workbook format is,
// constructed from the workbook and the worksheet's number.
class RowReader {
public:
    virtual ~RowReader() = default;
    // Hands each row that holds a cell to `row`, in the file's order (the
    // sheet's own for every writer known), the pieces of one row joined. The
    // row handed is valid during the call only. To stop early, `row` throws.
    // Throws WorkbookError for a damaged or hostile file.
    virtual void read(const std::function<void(const SheetRow&)>& row) const = 0;
};

}  // namespace precifix
