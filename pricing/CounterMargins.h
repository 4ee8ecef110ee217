#pragma once

namespace precifix {

class SheetValues;

// eDifBalcao1 and eDifBalcao2: the margin of each counter price over the
// exit cost. A counter price of 0 shows 0,00; while a field holds a text
// that is no number yet (the clerk is typing), the margins stay as they are.
void CounterMargins(SheetValues& values);

}  // namespace precifix
