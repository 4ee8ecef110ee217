/*
 * Turns Enter and Backspace into moves between tab stops and a typed dot into a decimal comma.
 * BindSheetKeys installs the handlers on the controls. They change the key through its reference,
 * and a null character marks it as consumed.
 */
#include "SheetKeys.h"

#include "Form.h"
#include "Keys.h"
#include "SheetControls.h"

namespace precifix {
namespace {

void MoveOn(Control& field, QChar& key) {
    if (key != KeyChar::Return && key != KeyChar::Back) return;
    const bool forward = key == KeyChar::Return;
    key = QChar();
    Form& form = field.form();
    if (form.focused() != &field) return;
    // Without a next tab stop the focus stays here, though the key is already consumed.
    if (Control* next = form.nextTabStop(&field, forward)) form.setFocus(*next);
}

}  // namespace

void eDataKeyPress(Control& field, QChar& key) {
    if (key == u'.') key = u',';
    MoveOn(field, key);
}

void ePromoComissaoKeyPress(Control& field, QChar& key) { MoveOn(field, key); }

void BindSheetKeys(Form& sheet) {
    for (const auto& c : sheet.controls()) {
        Control& field = *c;
        if (field.kind() != ControlKind::NumberEdit && field.kind() != ControlKind::DatePicker)
            continue;
        field.onKeyPress = [&field](QChar& key) { eDataKeyPress(field, key); };
    }
    // Must come after the loop: a handler the loop gave this field is replaced here, so a dot
    // typed in it stays a dot.
    Control& commission = ControlOf(sheet, NumberField::ePromoComissao);
    commission.onKeyPress = [&commission](QChar& key) { ePromoComissaoKeyPress(commission, key); };
}

}  // namespace precifix
