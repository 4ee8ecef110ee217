#pragma once

namespace precifix {

class Form;

// Clears the sales footer and the promotional values: last arrival and stock
// empty, every grid cell "0", the promotional values and quantities zero, the
// code links empty and the table check boxes unticked (their click handlers
// run, so with the table-write switch set they remove their rows).
void FooterReset(Form& sheet);

}  // namespace precifix
