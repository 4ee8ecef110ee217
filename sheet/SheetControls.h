#pragma once

#include "SheetCatalogue.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <span>

namespace precifix {

class Control;
class Form;

// The catalogue's controls of one calculation window, found once: a handle
// then reaches its control without looking up a name.
class SheetControls {
public:
    // Throws std::out_of_range for a control the window lacks.
    explicit SheetControls(const Form& sheet);

    Control& operator[](NumberField f) const { return *numbers_[IndexOf(f)]; }
    Control& operator[](CheckBox c) const { return *checkBoxes_[IndexOf(c)]; }
    Control& operator[](SheetControl c) const { return *others_[IndexOf(c)]; }

    // The product code of eCodigo; 0 when its text is not a whole number.
    qint64 code() const;
    // The store chosen in eLojas.
    const QString& store() const;
    // Product name and manufacturer, as loading put them in lblProduto.
    const QString& label() const;

private:
    std::array<Control*, kNumberFieldCount> numbers_{};
    std::array<Control*, kCheckBoxCount> checkBoxes_{};
    std::array<Control*, kSheetControlCount> others_{};
};

// The product code a code field's text stands for; 0 when it is not a whole
// number.
qint64 ProductCodeOf(const Control& codeField);

// A control of a window the catalogue describes, found by its name's address
// (the window keeps the last control found for it): for code that reaches a
// control now and then and has no SheetControls at hand.
Control& ControlOf(const Form& sheet, NumberField f);
Control& ControlOf(const Form& sheet, CheckBox c);
Control& ControlOf(const Form& sheet, SheetControl c);

std::span<Control* const> ControlsOfNames(const Form& sheet, std::span<const char* const> names);

// The controls of a list of handles, in its order, found once per window.
template <const auto& Handles>
std::span<Control* const> ControlsOf(const Form& sheet) {
    static constexpr auto names = NamesOf(Handles);
    return ControlsOfNames(sheet, names);
}

}  // namespace precifix
