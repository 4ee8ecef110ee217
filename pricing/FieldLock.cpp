/*
 * Switches read-only state, colour and tab stop together; the field's number is not written here.
 */
#include "FieldLock.h"

#include "Control.h"

namespace precifix {

void LockField(Control& field) {
    field.setReadOnly(true);
    field.setColor(kGrey);
    field.setTabStop(false);
}

void UnlockField(Control& field) {
    field.setColor(kWhite);
    field.setTabStop(true);
    field.setReadOnly(false);
}

}  // namespace precifix
