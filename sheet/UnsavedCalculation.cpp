/*
 * Decides whether clearing the sheet throws away typed work, from the controls' edited marks and
 * the code of the loaded product. Loading and saving reset the marks; clearing tests them first,
 * then forgets both marks and code.
 */
#include "UnsavedCalculation.h"

#include "Form.h"
#include "SheetControls.h"

#include <QTime>

#include <algorithm>

namespace precifix {

void UnsavedCalculation::loaded() {
    // Copied now because the field may already hold another code when the sheet is cleared.
    code_ = ControlOf(sheet_, SheetControl::eCodigo).text().trimmed();
    forgetTyping();
}

void UnsavedCalculation::saved() {
    forgetTyping();
    ControlOf(sheet_, SheetControl::lblAviso).setText(QString());
}

void UnsavedCalculation::clearing(bool changed) {
    const Control* code = &ControlOf(sheet_, SheetControl::eCodigo);
    const auto typed = [this, code] {
        // Typing in eCodigo does not count as work, so entering another product's code alone
        // raises no note.
        return std::ranges::any_of(
            sheet_.controls(), [code](const auto& c) { return c->edited() && c.get() != code; });
    };
    // With product 123 loaded, the changed flag set and a price typed, clearing at 14:05 names 123
    // and 14:05 in the note; if one condition fails, lblAviso keeps its text.
    if (changed && !code_.isEmpty() && typed())
        ControlOf(sheet_, SheetControl::lblAviso)
            .setText(QString("Cálculo não gravado do produto %1 descartado às %2")
                         .arg(code_, QTime::currentTime().toString("HH:mm")));
    // Until the next load the sheet holds no product's calculation.
    code_.clear();
    forgetTyping();
}

void UnsavedCalculation::forgetTyping() {
    for (const auto& c : sheet_.controls()) c->clearEdited();
}

}  // namespace precifix
