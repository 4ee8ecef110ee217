#pragma once

#include "BatchContext.h"
#include "SaveRefusal.h"

#include <QString>

#include <exception>
#include <functional>

namespace precifix {

class Form;
class ProductCycle;
class SheetControls;
struct ModuleFlags;
struct ProductAttributes;

// What an automatic run uses of the calculation window it runs in: the
// sheet and its product cycle, what the batch windows need of it, and the
// user's rights as the window read them.
struct RunWindow {
    Form& sheet;
    const SheetControls& fields;
    ProductCycle& cycle;
    ModuleFlags& flags;
    ProductAttributes& product;
    // What the batch windows use of it; a dry run's are told so.
    BatchContext batch;
    std::function<bool()> maySave;
    std::function<SaveRights()> saveRights;
    // Whether the product's numeric promotion locks its prices for the user,
    // and that lock shown on the sheet.
    std::function<bool(const QString& numericPromotion)> promotionLocked;
    std::function<void()> applyPromotionLock;
    // The engine answered unattended (on) or through the window's boxes.
    std::function<void(bool on)> setAutomaticRun;
};

}  // namespace precifix
