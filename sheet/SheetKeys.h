#pragma once

#include <QChar>

namespace precifix {

class Control;
class Form;

// The sheet's common key handler, run for `field` after the window's key
// preview: a "." becomes a decimal comma, Enter moves to the next tab stop
// and Backspace to the previous one.
//
// Backspace and the key preview: the window's FormKeyDown already moves the
// focus one tab stop back and lets the key go on to the field that had it.
// This handler then moves the focus only while it is still in its own field
// (so one Backspace is one step back, never two), and it always consumes the
// character, so leaving a field with Backspace never deletes a digit of it.
void eDataKeyPress(Control& field, QChar& key);

// The same without the "." rule (the promotion commission field).
void ePromoComissaoKeyPress(Control& field, QChar& key);

// Binds the common key handler to every numeric edit and date picker of the
// sheet, and ePromoComissaoKeyPress to ePromoComissao. The product code field
// has its own handler.
void BindSheetKeys(Form& sheet);

}  // namespace precifix
