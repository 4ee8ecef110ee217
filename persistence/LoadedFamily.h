#pragma once

#include "Control.h"
#include "ProductAttributes.h"
#include "SheetControls.h"

#include <QString>

#include <optional>

namespace precifix {

// The family the sheet has loaded, as lblCodigo shows its reference code,
// for statements that take it as a text parameter. None before the first
// load and from the moment the focus enters the code field, while lblCodigo
// may still show the family before: then there is no family to write to.
inline std::optional<QString> LoadedFamily(const SheetControls& fields,
                                           const ProductAttributes& product) {
    if (product.referenceCode == 0) return std::nullopt;
    return fields[SheetControl::lblCodigo].text().trimmed();
}

}  // namespace precifix
