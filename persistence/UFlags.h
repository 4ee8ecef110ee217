#pragma once

#include "Form.h"

#include <QString>

namespace precifix {

class UiPort;

// The family's four promotion marks as the dialog edits them.
struct PromotionFlagValues {
    int flag1 = 0;
    int flag2 = 0;
    int flag3 = 0;
    QString flagAbc;  // one letter "A" to "Z", or empty
};

// The dialog "Flags": three numeric flags and the letter class of a family.
// "Ok" closes it with the OK result, "Cancelar" with Cancel.
class TFormFlags {
public:
    explicit TFormFlags(UiPort& ui);

    Form& form() { return form_; }

    // Shows the flags as decimal texts and selects the letter's item.
    void setValues(const PromotionFlagValues& values);
    // For a user who may not save, the dialog only shows the flags: the
    // edits and the letter are read-only and "Ok" is hidden.
    void setWritable(bool writable);
    // The flags as edited: 0 for an empty or unreadable flag, an empty letter
    // unless an item after the empty first one is selected.
    PromotionFlagValues values() const;

    // eFlag1KeyPress ... eFlag3KeyPress: at most three digits; Backspace
    // edits, Enter moves to the next control, anything else is dropped.
    void eFlagKeyPress(Control& field, QChar& key);
    void eFlagAbcKeyPress(QChar& key);  // Enter moves to the next control
    void btOkClick();
    void Button2Click();

private:
    Form form_;
};

}  // namespace precifix
