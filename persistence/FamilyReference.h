#pragma once

#include "Form.h"

#include <QString>

namespace precifix {

// The loaded family's reference code as the sheet shows it in lblCodigo,
// for statements that take it as a text parameter. Empty without a product,
// which the database refuses as a code.
inline QString FamilyReference(const Form& sheet) { return sheet["lblCodigo"].text().trimmed(); }

}  // namespace precifix
