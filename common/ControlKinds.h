#pragma once

namespace precifix {

// The kinds of a window's controls and the number formats of its numeric
// edits: plain values, so that a catalogue of a window's controls, and the
// code computing the numbers its fields show, need no control at all.

enum class ControlKind {
    Label,
    Edit,        // plain text edit
    NumberEdit,  // labelled numeric edit: money, rate/amount or integer
    DatePicker,
    CheckBox,
    RadioButton,
    ComboBox,  // drop-down list: an item can be picked, not typed
    Button,
    Panel,
    GroupBox,
    ScrollBox,
    Grid,
    SpinBox,
};

enum class NumberKind {
    Money,    // thousands dots and decimal comma
    Decimal,  // decimal comma, no thousands dots
    Integer,  // digits only
};

struct NumberFormat {
    NumberKind kind = NumberKind::Money;
    int decimals = 2;

    // The places a number written in this format keeps: none for integers.
    constexpr int places() const { return kind == NumberKind::Integer ? 0 : decimals; }
};

}  // namespace precifix
