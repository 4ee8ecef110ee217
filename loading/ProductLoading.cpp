#include "ProductLoading.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "StoreBlocks.h"
#include "StoreRegistry.h"

namespace precifix {

ProductLoading::ProductLoading(SheetSession session, PricingEngine& engine,
                               const StoreRegistry& stores, Rights rights, QString& workingPath)
    : form_(session.sheet),
      unsaved_(session.sheet),
      footer_(session, [&stores](const QString& code) { return stores.StorePath(code); }),
      loader_(session, engine, footer_, workingPath,
              {[&stores](const QString& code) { return stores.StorePath(code); },
               std::move(rights.maySave), std::move(rights.applyPromotionLock),
               [this, &flags = session.flags] { unsaved_.clearing(flags.sheetChanged); },
               [this] { unsaved_.loaded(); }}) {}

void ProductLoading::wire() {
    if (!form_.find("ScrollBox1")) StoreBlocks::addTo(form_);
    footer_.wire();
    loader_.wire();
}

}  // namespace precifix
