#pragma once

#include "ProductUpdates.h"
#include "PromotionFlags.h"
#include "PromotionalTableBoxes.h"

#include <functional>

namespace precifix {

// What the calculation sheet writes at once, outside the save: the
// promotional tables and their quantities, the promotion flags, automatic
// calculation and the web shop. The window owns one and calls wire() once
// its controls and the sheet's own key handlers exist.
//
// These writes follow the save right (`mayWrite`, asked at every write): a
// user who may not save changes nothing in the store from here, however a
// handler is reached.
class SheetWrites {
public:
    SheetWrites(const SheetSession& session, const StoreRegistry& stores,
                std::function<bool()> mayWrite);

    void wire();
    // The controls that write are read-only while the user may not save:
    // they show the store's values and take no change. The window calls it
    // whenever the rights are read.
    void ShowWriteRight();

private:
    PromotionalTableBoxes tables_;
    PromotionFlags promotionFlags_;
    ProductUpdates updates_;
    std::function<bool()> mayWrite_;
};

}  // namespace precifix
