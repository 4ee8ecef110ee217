#include "SheetValues.h"

#include "FieldReadError.h"
#include "NumberText.h"

#include <cstring>

namespace precifix {

SheetValues::SheetValues() {
    // A sheet of values is made for every step: all bits zero is 0 in every
    // field, without storing the fields one by one.
    std::memset(numbers_.data(), 0, sizeof numbers_);
}

void SheetValues::load(NumberField f, const QString& text) {
    const std::size_t i = IndexOf(f);
    if (const std::optional<long double> number = ParseNumber(text)) {
        numbers_[i] = *number;
        state_[i] = 0;
        unreadable_[i].clear();
    } else {
        numbers_[i] = 0;
        state_[i] = kUnreadable;
        unreadable_[i] = text;
    }
}

long double SheetValues::get(NumberField f) const {
    const std::size_t i = IndexOf(f);
    if (state_[i] & kUnreadable) throw FieldReadError::OfText(unreadable_[i]);
    return numbers_[i];
}

void SheetValues::set(NumberField f, long double value) {
    // The field formats the value with its places and reads the text back.
    const NumberFormat format = FormatOf(f);
    WrittenNumber written = WriteNumber(value, format.places(), format.kind == NumberKind::Money);
    const std::size_t i = IndexOf(f);
    numbers_[i] = written.value;
    state_[i] = kWritten;
    writtenText_[i] = std::move(written.text);
}

}  // namespace precifix
