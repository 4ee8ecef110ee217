#pragma once

namespace precifix {

class Form;

// Clears the values of the sheet for the next product: today's date, every
// cost, tax, amount and current price at zero, the price slots at 0,01 (never
// 0, so margins over them can be computed), the card rate at 12 and the three
// exit rates unlocked.
void SheetReset(Form& sheet);

}  // namespace precifix
