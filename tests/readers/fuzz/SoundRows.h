#pragma once

#include "RowReader.h"

#include <cstddef>
#include <cstdlib>

// Reads every row `reader` hands out, or the first of them up to a budget of
// cells (repeats can hand out millions): each row's cells come in rising
// columns and each is found again by its column with the same value;
// anything else ends the fuzzer.
inline void ExpectSoundRows(const precifix::RowReader& reader) {
    struct Enough {};
    std::size_t budget = 1u << 16;
    int lastRow = 0;
    try {
        reader.read([&](const precifix::SheetRow& row) {
            if (row.number() < 1 || row.number() == lastRow) std::abort();
            lastRow = row.number();
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i > 0 && row.column(i) <= row.column(i - 1)) std::abort();
                const precifix::CellValue v = row.value(i), again = row.cell(row.column(i));
                if (again.kind != v.kind || again.text != v.text || again.number != v.number)
                    std::abort();
                if (--budget == 0) throw Enough{};
            }
        });
    } catch (const Enough&) {
    }
}
