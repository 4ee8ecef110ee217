/*
 * Reads the header controls afresh on each call, so the copies returned show the sheet as it is at
 * that moment.
 */
#include "SheetFields.h"

#include "Form.h"
#include "SheetControls.h"

namespace precifix {

qint64 SheetFields::code() const { return ProductCodeOf(ControlOf(sheet_, SheetControl::eCodigo)); }

QString SheetFields::store() const { return ControlOf(sheet_, SheetControl::eLojas).text(); }

QString SheetFields::label() const { return ControlOf(sheet_, SheetControl::lblProduto).text(); }

}  // namespace precifix
