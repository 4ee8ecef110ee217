#pragma once

#include "ProductUpdates.h"
#include "PromotionFlags.h"
#include "PromotionalTableBoxes.h"

namespace precifix {

// What the calculation sheet writes at once, outside the save: the
// promotional tables and their quantities, the promotion flags, automatic
// calculation and the web shop. The window owns one and calls wire() once
// its controls and the sheet's own key handlers exist.
class SheetWrites {
public:
    SheetWrites(Form& sheet, db::Database& db, ModuleFlags& flags, ProductAttributes& product,
                const StoreRegistry& stores);

    void wire();

private:
    PromotionalTableBoxes tables_;
    PromotionFlags promotionFlags_;
    ProductUpdates updates_;
};

}  // namespace precifix
