#include "SheetWrites.h"

namespace precifix {

SheetWrites::SheetWrites(Form& sheet, db::Database& db, ModuleFlags& flags,
                         ProductAttributes& product, const StoreRegistry& stores,
                         std::function<bool()> mayWrite)
    : tables_(sheet, db, flags, stores, mayWrite),
      promotionFlags_(sheet, db, product, mayWrite),
      updates_(sheet, db, flags, product, mayWrite),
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
