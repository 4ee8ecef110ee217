#pragma once

#include "FieldDef.h"

#include <vector>

namespace precifix {

// The fields of a batch list, in the order the list window declares them and
// a list file carries them.
const std::vector<FieldDef>& ListFields();

}  // namespace precifix
