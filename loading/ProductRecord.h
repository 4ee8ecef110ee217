#pragma once

#include <QtGlobal>

#include <functional>

namespace precifix {

struct SheetSession;

// The product of `code` in the store the connection is on, read with the
// family's flags, last purchase in dollars and promotional siblings, and
// shown on the sheet: current prices in the slots, costs, exit taxes,
// captions, and the product's attributes and kinds. False when the store has
// no such product. A user who may save gets the save buttons; the promotion
// lock follows the loaded flags.
bool ShowProductRecord(const SheetSession& session, qint64 code, bool maySave,
                       const std::function<void()>& applyPromotionLock);

}  // namespace precifix
