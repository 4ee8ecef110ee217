#pragma once

#include "SheetCatalogue.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

namespace precifix {

// The numbers of the sheet's fields as the price core sees them, without a
// field: a read gives the number the field's text shows, a write the number
// the field would show after it, rounded to the field's places with halves
// away from zero. Values pass between the steps only through here, so every
// hand-over rounds as the sheet's fields round it. A new sheet holds 0 in
// every field.
class SheetValues {
public:
    SheetValues();

    // A field's text as it stands: its number, or for a text that is no
    // number the text itself, which a read then names in its failure.
    void load(NumberField f, const QString& text);

    // Throws FieldReadError, as the field does, for a text that is no number.
    long double get(NumberField f) const;
    void set(NumberField f, long double value);

    // Whether the field was written since it was loaded, and the text it
    // shows after the last write.
    bool written(NumberField f) const { return state_[IndexOf(f)] & kWritten; }
    const std::string& writtenText(NumberField f) const { return writtenText_[IndexOf(f)]; }

private:
    static constexpr std::uint8_t kUnreadable = 1;
    static constexpr std::uint8_t kWritten = 2;

    std::array<long double, kNumberFieldCount> numbers_;
    std::array<std::uint8_t, kNumberFieldCount> state_{};
    std::array<std::string, kNumberFieldCount> writtenText_;
    std::array<QString, kNumberFieldCount> unreadable_;
};

}  // namespace precifix
