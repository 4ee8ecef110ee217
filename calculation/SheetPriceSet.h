#pragma once

#include "PriceSet.h"

namespace precifix {

class Form;

// The sheet's own price set: the price slots and eCusto, read once. Throws
// FieldReadError for a field that holds no number.
PriceSet SheetPriceSet(const Form& sheet);

}  // namespace precifix
