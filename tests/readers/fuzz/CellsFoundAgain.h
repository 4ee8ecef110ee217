#pragma once

#include "Worksheet.h"

#include <cstdlib>

// Every stored cell of a sheet a reader gave is found again by its reference,
// with the same value; anything else ends the fuzzer.
inline void ExpectCellsFoundAgain(const precifix::Worksheet& ws) {
    using precifix::CellValue;
    using precifix::Worksheet;
    ws.forEachCell([&](int row, int column, const CellValue& v) {
        const CellValue again = ws.cell(Worksheet::ColumnLetters(column) + QString::number(row));
        if (again.kind != v.kind || again.text != v.text) std::abort();
    });
}
