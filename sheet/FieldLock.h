#pragma once

#include "Control.h"

namespace precifix {

// A locked field is grey, out of the tab order and read-only; an unlocked one
// is white, a tab stop and editable.
inline void LockField(Control& field) {
    field.setReadOnly(true);
    field.setColor(kGrey);
    field.setTabStop(false);
}

inline void UnlockField(Control& field) {
    field.setColor(kWhite);
    field.setTabStop(true);
    field.setReadOnly(false);
}

}  // namespace precifix
