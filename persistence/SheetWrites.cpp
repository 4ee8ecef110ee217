/*
 * Passes the wiring and the write right on to the three groups of controls that write outside the
 * save.
 */
#include "SheetWrites.h"

namespace precifix {

// mayWrite_ is declared last, so the move happens after the other members were given theirs;
// declared earlier, it could leave them an emptied function.
SheetWrites::SheetWrites(const SheetSession& session, const StoreRegistry& stores,
                         std::function<bool()> mayWrite)
    : tables_(session, stores, mayWrite),
      promotionFlags_(session, mayWrite),
      updates_(session, mayWrite),
      mayWrite_(std::move(mayWrite)) {}

void SheetWrites::wire() {
    tables_.wire();
    promotionFlags_.wire();
    updates_.wire();
}

void SheetWrites::ShowWriteRight() {
    const bool writable = mayWrite_();
    tables_.showWritable(writable);
    promotionFlags_.showWritable(writable);
    updates_.showWritable(writable);
}

}  // namespace precifix
