#pragma once

#include <QString>

namespace precifix {

class Form;

// The store switch, Esc and a click on the code field clear the sheet
// without a question. When the clerk had typed into a sheet that is still
// to be saved, the status line lblAviso says that the calculation was
// discarded, so that no keystroke is interrupted and no work is lost unseen.
class UnsavedCalculation {
public:
    explicit UnsavedCalculation(Form& sheet) : sheet_(sheet) {}

    // A product was loaded: what was typed before belongs to no calculation.
    void loaded();
    // The calculation was saved; an older note no longer matters.
    void saved();
    // The sheet is about to be cleared; `changed` is the sheet-changed flag.
    void clearing(bool changed);

private:
    void forgetTyping();

    Form& sheet_;
    QString code_;  // of the product loaded
};

}  // namespace precifix
