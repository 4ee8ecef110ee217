#include "ProductLoading.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "StoreBlocks.h"
#include "StoreRegistry.h"

namespace precifix {

ProductLoading::ProductLoading(Form& form, db::Database& db, ModuleFlags& flags,
                               ProductAttributes& product, PricingEngine& engine,
                               const StoreRegistry& stores, Rights rights, QString& workingPath)
    : form_(form),
      unsaved_(form),
      footer_(form, db, [&stores](const QString& code) { return stores.StorePath(code); }),
      loader_({form, flags, product, db}, engine, footer_, workingPath,
              {[&stores](const QString& code) { return stores.StorePath(code); },
               std::move(rights.maySave), std::move(rights.applyPromotionLock),
               [this, &flags] { unsaved_.clearing(flags.sheetChanged); },
               [this] { unsaved_.loaded(); }}) {}

void ProductLoading::wire() {
    if (!form_.find("ScrollBox1")) StoreBlocks::addTo(form_);
    footer_.wire();
    loader_.wire();
}

}  // namespace precifix
