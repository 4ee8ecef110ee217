#pragma once

#include "Colours.h"
#include "SheetCatalogue.h"

#include <array>
#include <cstdint>
#include <optional>

namespace precifix {

// What a calculation does to the sheet's fields besides their numbers, for
// whoever shows them: the fields it locked or unlocked last, and the font
// colour of the margin.
struct FieldMarks {
    enum class Lock : std::uint8_t { Untouched, Locked, Unlocked };

    std::array<Lock, kNumberFieldCount> locks{};
    std::optional<Rgb> marginColour;

    void lock(NumberField f) { locks[IndexOf(f)] = Lock::Locked; }
    void unlock(NumberField f) { locks[IndexOf(f)] = Lock::Unlocked; }
    Lock lockOf(NumberField f) const { return locks[IndexOf(f)]; }
};

}  // namespace precifix
