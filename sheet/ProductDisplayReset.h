#pragma once

namespace precifix {

class Form;

// Empties what the sheet shows of a product beyond the values the resets
// clear: its codes, name and stock line, out-of-state prices, commission
// promotion and maximum quantity. A reset then leaves nothing of the
// previous product on screen, also when the next code is not found.
void ProductDisplayReset(Form& sheet);

}  // namespace precifix
