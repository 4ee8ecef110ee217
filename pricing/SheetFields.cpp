/*
 * Passes each read and write straight to the named control, keeping no copy, so a value written by
 * one step is what the next one reads.
 */
#include "SheetFields.h"

#include "Form.h"

namespace precifix {

Control& SheetFields::field(const QString& name) const { return sheet_.control(name); }

long double SheetFields::get(const QString& name) const { return field(name).number(); }

void SheetFields::set(const QString& name, long double value) const {
    field(name).setNumber(value);
}

Control& SheetFields::field(const char* name) const { return sheet_.control(name); }

long double SheetFields::get(const char* name) const { return field(name).number(); }

void SheetFields::set(const char* name, long double value) const { field(name).setNumber(value); }

// RunCalculation takes the 0 of an unreadable code as no product and does nothing.
qint64 SheetFields::code() const { return ParseInteger(field("eCodigo").text()).value_or(0); }

QString SheetFields::store() const { return field("eLojas").text(); }

QString SheetFields::label() const { return field("lblProduto").text(); }

}  // namespace precifix
