/*
 * Locks sheet fields by name for the rules; the other accessors only forward to the sheet.
 */
#include "CalculationRun.h"

#include "FieldLock.h"

namespace precifix {

void CalculationRun::lock(const QString& name) const { LockField(sheet.field(name)); }

void CalculationRun::lockRate(const QString& name, long double rate) const {
    lock(name);
    set(name, rate);
}

}  // namespace precifix
