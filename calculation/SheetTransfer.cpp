/*
 * Carries the sheet's field texts into a SheetValues for the price core and brings the core's
 * results back. Reading loads text field by field; writing touches only the fields the core marked
 * as written, then applies the locks and the margin colour from the marks. The order of the writes
 * matters, because setting a control's text can run its change handler.
 */
#include "SheetTransfer.h"

#include "CounterMargins.h"
#include "FieldLock.h"
#include "FieldMarks.h"
#include "Form.h"
#include "SheetControls.h"

#include <algorithm>

namespace precifix {
namespace {

bool MarginInput(NumberField f) {
    return std::ranges::find(kCounterMarginInputs, f) != kCounterMarginInputs.end();
}

void WriteBack(const SheetControls& sheet, const SheetValues& values, NumberField f) {
    if (values.written(f)) sheet[f].setNumberText(values.writtenText(f));
}

}  // namespace

SheetValues ReadSheetValues(const SheetControls& sheet) {
    SheetValues values;
    for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
        const auto f = static_cast<NumberField>(i);
        values.load(f, sheet[f].text());
    }
    return values;
}

SheetValues ReadSheetValues(const SheetControls& sheet, std::span<const NumberField> fields) {
    SheetValues values;
    for (const NumberField f : fields) values.load(f, sheet[f].text());
    return values;
}

void WriteSheetValues(const SheetControls& sheet, const SheetValues& values,
                      const FieldMarks& marks) {
    for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
        const auto f = static_cast<NumberField>(i);
        // Held back for the loop below: written here, a margin input could start its handler while
        // the other inputs still show old figures.
        if (!MarginInput(f)) WriteBack(sheet, values, f);
    }
    // Their change handlers work out the counter margins from all three: last.
    for (const NumberField f : kCounterMarginInputs) WriteBack(sheet, values, f);
    for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
        const auto f = static_cast<NumberField>(i);
        // An untouched field keeps the lock state it had before the run, so the core need only
        // mark what it changes.
        switch (marks.lockOf(f)) {
            case FieldMarks::Lock::Untouched:
                break;
            case FieldMarks::Lock::Locked:
                LockField(sheet[f]);
                break;
            case FieldMarks::Lock::Unlocked:
                UnlockField(sheet[f]);
                break;
        }
    }
    // With no colour set, the font colour stays as it is.
    if (marks.marginColour) sheet[NumberField::eLucro].setFontColor(*marks.marginColour);
}

}  // namespace precifix
