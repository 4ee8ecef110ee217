/*
 * Tracks whether the clerk typed into the loaded product's sheet, using the controls' edited
 * marks, and leaves a note when clearing discards that work. loaded() starts the tracking, while
 * saved() and clearing() end it by wiping the marks.
 */
#include "UnsavedCalculation.h"

#include "Form.h"

#include <QTime>

#include <algorithm>

namespace precifix {

void UnsavedCalculation::loaded() {
    code_ = sheet_["eCodigo"].text().trimmed();
    forgetTyping();
}

void UnsavedCalculation::saved() {
    forgetTyping();
    sheet_["lblAviso"].setText(QString());
}

void UnsavedCalculation::clearing(bool changed) {
    const auto typed = [this] {
        return std::ranges::any_of(
            sheet_.controls(), [](const auto& c) { return c->edited() && c->name() != "eCodigo"; });
    };
    // All three must hold: a changed sheet, a loaded product and typing outside the code field,
    // where the next code is entered.
    if (changed && !code_.isEmpty() && typed())
        sheet_["lblAviso"].setText(QString("Cálculo não gravado do produto %1 descartado às %2")
                                       .arg(code_, QTime::currentTime().toString("HH:mm")));
    // Until the next load the sheet holds no product's calculation.
    code_.clear();
    forgetTyping();
}

void UnsavedCalculation::forgetTyping() {
    for (const auto& c : sheet_.controls()) c->clearEdited();
}

}  // namespace precifix
