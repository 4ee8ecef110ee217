#pragma once

#include "SheetCatalogue.h"

#include <QString>

#include <array>

namespace precifix {

// The numbers of the sheet's fields as the price core sees them, without a
// field: a read gives the number the field's text shows, a write the number
// the field would show after it, rounded to the field's places with halves
// away from zero. Values pass between the steps only through here, so every
// hand-over rounds as the sheet's fields round it. A new sheet holds 0 in
// every field.
class SheetValues {
public:
    // A field's text as it stands: its number, or for a text that is no
    // number the text itself, which a read then names in its failure.
    void load(NumberField f, const QString& text);

    // Throws FieldReadError, as the field does, for a text that is no number.
    long double get(NumberField f) const;
    void set(NumberField f, long double value);

    bool readable(NumberField f) const { return values_[IndexOf(f)].readable; }

    // Whether the field was written since it was loaded, and the value last
    // written to it before rounding: the field writes its text from that.
    bool written(NumberField f) const { return values_[IndexOf(f)].written; }
    long double writtenValue(NumberField f) const { return values_[IndexOf(f)].unrounded; }

private:
    struct Value {
        long double number = 0;
        long double unrounded = 0;
        bool readable = true;
        bool written = false;
    };
    std::array<Value, kNumberFieldCount> values_{};
    std::array<QString, kNumberFieldCount> unreadable_{};
};

// The number a field of format `format` shows after `value` is written to it.
long double AsWritten(NumberFormat format, long double value);

}  // namespace precifix
