#include "ProductLoading.h"

#include "FooterReset.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "ProductDisplayReset.h"
#include "PromotionalControls.h"
#include "SheetReset.h"
#include "ShowProgress.h"
#include "StoreBlocks.h"
#include "StoreRegistry.h"

namespace precifix {

ProductLoading::ProductLoading(Form& form, db::Database& db, ModuleFlags& flags,
                               ProductAttributes& product, PricingEngine& engine,
                               const StoreRegistry& stores, Rights rights, QString& workingPath)
    : form_(form),
      unsaved_(form),
      footer_(form, db, [&stores](const QString& code) { return stores.StorePath(code); }),
      loader_(form, db, flags, product, engine, footer_, workingPath, routines_) {
    routines_.storePath = [&stores](const QString& code) { return stores.StorePath(code); };
    routines_.sheetReset = [&form] {
        SheetReset(form);
        ProductDisplayReset(form);
    };
    routines_.footerReset = [&form] { FooterReset(form); };
    routines_.promotionalReset = [&form] { PromotionalReset(form); };
    routines_.promotionalEnable = [&form, &flags] { PromotionalEnable(form, flags); };
    routines_.showProgress = [&form](const QString& text) { ShowProgress(form, text); };
    routines_.applyPromotionLock = std::move(rights.applyPromotionLock);
    routines_.maySave = std::move(rights.maySave);
    routines_.clearingSheet = [this, &flags] { unsaved_.clearing(flags.sheetChanged); };
    routines_.sheetLoaded = [this] { unsaved_.loaded(); };
}

void ProductLoading::wire() {
    if (!form_.find("ScrollBox1")) StoreBlocks::addTo(form_);
    footer_.wire();
    loader_.wire();
}

}  // namespace precifix
