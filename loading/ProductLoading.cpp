/*
 * Builds the parts of product loading and joins them: the footer goes to the loader, and the
 * loader's callbacks tell unsaved_ when a sheet is cleared or loaded.
 */
#include "ProductLoading.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "StoreBlocks.h"
#include "StoreRegistry.h"

namespace precifix {
namespace {

// The database path of a store code, as the registry gives it.
SalesFooter::StorePathOf StorePathOf(const StoreRegistry& stores) {
    // Keeps a reference, so the registry must outlive every function made here.
    return [&stores](const QString& code) { return stores.StorePath(code); };
}

}  // namespace

// flags is captured by reference, so clearing() gets sheetChanged as it is at that moment.
ProductLoading::ProductLoading(SheetSession session, PricingEngine& engine,
                               const StoreRegistry& stores, Rights rights, QString& workingPath)
    : form_(session.sheet),
      unsaved_(session.sheet),
      footer_(session, StorePathOf(stores)),
      loader_(session, engine, footer_, workingPath,
              {StorePathOf(stores), std::move(rights.maySave), std::move(rights.applyPromotionLock),
               [this, &flags = session.flags] { unsaved_.clearing(flags.sheetChanged); },
               [this] { unsaved_.loaded(); }}) {}

void ProductLoading::wire() {
    // A form that already has its ScrollBox1 gets no second set of blocks.
    if (!form_.find("ScrollBox1")) StoreBlocks::addTo(form_);
    footer_.wire();
    loader_.wire();
}

}  // namespace precifix
