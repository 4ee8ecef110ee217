#pragma once

#include "CalculationSave.h"
#include "SheetSession.h"

#include <QtGlobal>

#include <array>

namespace precifix {

class Form;
class PricingEngine;
class SheetControls;
class ProductLoading;
struct ModuleFlags;
struct ProductAttributes;

// What a line asks of the price: the 30-day price, and the slot prices that
// replace the derived ones (0 keeps the derived price).
struct PriceRequest {
    double price30 = 0;
    std::array<double, 6> prices{};
};

// A product's load, price and save on the calculation sheet, in the store
// the sheet is on, as steps with their names. Each step does what the clerk's
// keys and focus moves do in the window, whose handlers call the same steps,
// and moves no focus: the automatic run and the unattended runner call them
// directly.
class ProductCycle {
public:
    ProductCycle(SheetSession session, ProductLoading& loading, PricingEngine& engine,
                 CalculationSave& save);
    ProductCycle(const ProductCycle&) = delete;
    ProductCycle& operator=(const ProductCycle&) = delete;

    // As typing the code and Enter: the sheet cleared, the code taken and
    // the product loaded. A code the store does not hold leaves the sheet
    // cleared; false then.
    bool LoadProduct(qint64 code);
    // What entering the entry date does: the rates on the sheet count as
    // typed, and the out-of-state mark ends.
    void EnterEntryDate();
    // What leaving an entry cost does: the sheet changed, and it runs.
    void LeaveEntryCost();
    // The 30-day price put in and left (the run, the other slots, the rule
    // check), then the requested slot prices over the derived ones, in slot
    // order, the second counter price following the first as entering it
    // does. False, with nothing changed, when "30 dias" takes no price.
    bool Price(const PriceRequest& request);
    // The save, and the step its result names: the sheet cleared for the next
    // code, or in SOLIMBAG the out-of-state step.
    SaveResult Save();

    // The sheet cleared for another code, as entering the code field does.
    void ClearSheet();
    // The out-of-state step of a SOLIMBAG save: the 50000 sibling loaded with
    // its out-of-state prices in the term slots, for a second save that
    // writes records and table rows but no prices.
    void OutOfStateStep();

private:
    // The load of the code in eCodigo once the sheet has been cleared for it.
    bool load();

    Form& sheet_;
    const SheetControls& fields_;
    ModuleFlags& flags_;
    ProductAttributes& product_;
    ProductLoading& loading_;
    PricingEngine& engine_;
    CalculationSave& save_;
};

}  // namespace precifix
