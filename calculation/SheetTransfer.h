#pragma once

#include "FieldMarks.h"
#include "SheetValues.h"

#include <span>

namespace precifix {

class SheetControls;

// The sheet's numbers handed to the price core and its figures written back.

// Every numeric field of the sheet as its text reads.
SheetValues ReadSheetValues(const SheetControls& sheet);
// Only `fields`, for the core's smaller steps; the others read 0.
SheetValues ReadSheetValues(const SheetControls& sheet, std::span<const NumberField> fields);

// Writes back what the core wrote: each written field gets the text of the
// number last written to it (a field that shows it already keeps its text
// and runs no change handler); the exit cost and the counter prices come last, since
// the counter margins follow them. Then the locks and the margin's colour.
void WriteSheetValues(const SheetControls& sheet, const SheetValues& values,
                      const FieldMarks& marks = {});

}  // namespace precifix
