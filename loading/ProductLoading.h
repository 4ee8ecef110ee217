#pragma once

#include "ProductLoader.h"
#include "SalesFooter.h"
#include "SheetSession.h"
#include "UnsavedCalculation.h"

#include <QString>

#include <functional>

namespace precifix {

class Form;
class PricingEngine;
class StoreRegistry;
struct ModuleFlags;
struct ProductAttributes;
namespace db {
class Database;
}

// Product loading and the sales footer of the calculation window, over the
// window's sheet, connection, store registry and rights. The window owns one
// and calls wire() once its controls exist.
class ProductLoading {
public:
    // The user's rights are the window's: whether they may save, and the lock
    // of the promotional fields they apply to the sheet.
    struct Rights {
        std::function<bool()> maySave;
        std::function<void()> applyPromotionLock;
    };

    ProductLoading(SheetSession session, PricingEngine& engine, const StoreRegistry& stores,
                   Rights rights, QString& workingPath);
    ProductLoading(const ProductLoading&) = delete;
    ProductLoading& operator=(const ProductLoading&) = delete;

    // Adds the general footer's blocks to panCompras and installs the
    // handlers of the code field, eData, the footer and Button7.
    void wire();

    ProductLoader& loader() { return loader_; }
    SalesFooter& footer() { return footer_; }
    UnsavedCalculation& unsaved() { return unsaved_; }

private:
    Form& form_;
    UnsavedCalculation unsaved_;
    SalesFooter footer_;
    ProductLoader loader_;
};

}  // namespace precifix
