#include "SheetValues.h"

#include "FieldReadError.h"
#include "NumberText.h"

namespace precifix {

void SheetValues::load(NumberField f, const QString& text) {
    Value& v = values_[IndexOf(f)];
    const std::optional<long double> number = ParseNumber(text);
    v = {number.value_or(0), number.value_or(0), number.has_value(), false};
    if (number)
        unreadable_[IndexOf(f)].clear();
    else
        unreadable_[IndexOf(f)] = text;
}

long double SheetValues::get(NumberField f) const {
    const Value& v = values_[IndexOf(f)];
    if (!v.readable) throw FieldReadError::OfText(unreadable_[IndexOf(f)]);
    return v.number;
}

void SheetValues::set(NumberField f, long double value) {
    values_[IndexOf(f)] = {AsWritten(FormatOf(f), value), value, true, true};
}

long double AsWritten(NumberFormat format, long double value) {
    // The field formats the value with its places and reads the text back:
    // that is the value rounded at those places.
    return RoundDecimal(value, format.places(), Rounding::HalfAwayFromZero);
}

}  // namespace precifix
