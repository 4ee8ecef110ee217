#pragma once

namespace precifix {

class Control;

// A field the calculation decides: grey, read-only, out of the tab order.
void LockField(Control& field);
// A field the clerk may type into again: white, editable, in the tab order.
void UnlockField(Control& field);

}  // namespace precifix
