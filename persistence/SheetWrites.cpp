/*
 * Builds the three writers on the same sheet and database and connects their handlers to the
 * controls in one call.
 */
#include "SheetWrites.h"

namespace precifix {

SheetWrites::SheetWrites(Form& sheet, db::Database& db, ModuleFlags& flags,
                         ProductAttributes& product, const StoreRegistry& stores)
    : tables_(sheet, db, flags, stores),
      promotionFlags_(sheet, db, product),
      updates_(sheet, db, flags, product) {}

void SheetWrites::wire() {
    tables_.wire();
    promotionFlags_.wire();
    updates_.wire();
}

}  // namespace precifix
