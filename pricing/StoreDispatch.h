#pragma once

#include <QString>

namespace precifix {

struct StoreRule;

// The rule of a store code (exact, case-sensitive text); nullptr when the
// store has none.
const StoreRule* FindStoreRule(const QString& store);

}  // namespace precifix
