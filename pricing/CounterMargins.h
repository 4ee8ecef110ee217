#pragma once

#include "SheetCatalogue.h"

#include <array>

namespace precifix {

class SheetValues;

// What the counter margins are worked out from: a change to any of them
// works them out again.
inline constexpr std::array kCounterMarginInputs = {NumberField::eCusto, NumberField::VlBalcao5,
                                                    NumberField::VlBalcao6};

// eDifBalcao1 and eDifBalcao2: the margin of each counter price over the
// exit cost. A counter price of 0 shows 0,00; while a field holds a text
// that is no number yet (the clerk is typing), the margins stay as they are.
void CounterMargins(SheetValues& values);

}  // namespace precifix
