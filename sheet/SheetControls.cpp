/*
 * Looks up each catalogue control of one window by name in the constructor and keeps plain
 * pointers to them, so that the accessors index an array instead of searching. The pointers are
 * borrowed from the window, so a SheetControls must not outlive its controls. The free functions
 * do the lookup on each call, for code that holds just the Form.
 */
#include "SheetControls.h"

#include "Form.h"

namespace precifix {

SheetControls::SheetControls(const Form& sheet) {
    // Slot i is filled from the enum value i, so IndexOf must give the same number for that value
    // or a handle would reach the wrong control.
    for (std::size_t i = 0; i < numbers_.size(); ++i)
        numbers_[i] = &sheet.control(NameOf(static_cast<NumberField>(i)));
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i)
        checkBoxes_[i] = &sheet.control(NameOf(static_cast<CheckBox>(i)));
    for (std::size_t i = 0; i < others_.size(); ++i)
        others_[i] = &sheet.control(NameOf(static_cast<SheetControl>(i)));
}

qint64 SheetControls::code() const { return ProductCodeOf((*this)[SheetControl::eCodigo]); }

const QString& SheetControls::store() const { return (*this)[SheetControl::eLojas].text(); }

const QString& SheetControls::label() const { return (*this)[SheetControl::lblProduto].text(); }

qint64 ProductCodeOf(const Control& codeField) {
    // A text that does not parse gives 0, which a caller cannot tell from a typed 0.
    return ParseInteger(codeField.text()).value_or(0);
}

Control& ControlOf(const Form& sheet, NumberField f) { return sheet.control(NameOf(f)); }
Control& ControlOf(const Form& sheet, CheckBox c) { return sheet.control(NameOf(c)); }
Control& ControlOf(const Form& sheet, SheetControl c) { return sheet.control(NameOf(c)); }

std::span<Control* const> ControlsOfNames(const Form& sheet, std::span<const char* const> names) {
    return sheet.controls(names);
}

}  // namespace precifix
