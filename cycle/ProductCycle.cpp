/*
 * Takes a product through load, pricing and save by writing the sheet's fields and then calling
 * the loader, the pricing engine or the save on them. The steps share the sheet, its flags and the
 * engine's memory, so pricing and saving work on whatever the last load left there. A save goes on
 * to a further step by itself, clearing the sheet or running the out-of-state step as its result
 * says.
 */
#include "ProductCycle.h"

#include "FamilyTables.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ProductLoading.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"
#include "ShowProgress.h"

#include <QScopeGuard>

namespace precifix {

using enum NumberField;
using enum SheetControl;

ProductCycle::ProductCycle(SheetSession session, ProductLoading& loading, PricingEngine& engine,
                           CalculationSave& save)
    : sheet_(session.sheet),
      fields_(session.fields),
      flags_(session.flags),
      product_(session.product),
      loading_(loading),
      engine_(engine),
      save_(save) {}

void ProductCycle::ClearSheet() { loading_.loader().ClearSheet(); }

bool ProductCycle::LoadProduct(qint64 code) {
    ClearSheet();
    fields_[eCodigo].setText(QString::number(code));
    loading_.loader().TakeCode();
    return load();
}

bool ProductCycle::load() {
    ProductLoader& loader = loading_.loader();
    loader.LeaveCode();
    switch (loader.Load()) {
        case LoadOutcome::Loaded:
            return true;
        // The sheet is not cleared for this outcome, unlike the two below.
        case LoadOutcome::NoStore:
            return false;
        case LoadOutcome::NoCode:
        case LoadOutcome::NotFound:
            // Nothing of it may be saved under that code.
            ClearSheet();
            return false;
    }
    return false;
}

void ProductCycle::EnterEntryDate() {
    EngineMemory& memory = engine_.memory();
    memory.pisEntered = static_cast<double>(fields_[ePIS_Entrada].number());
    memory.cofinsEntered = static_cast<double>(fields_[eCofins_Entrada].number());
    memory.substituicao.entered = static_cast<double>(fields_[eSubstituicao].number());
    flags_.outOfState = false;
}

void ProductCycle::LeaveEntryCost() { engine_.CostFieldLeft(); }

bool ProductCycle::Price(const PriceRequest& request) {
    Control& price30 = fields_[VlCalculado2];
    // A clerk could not enter it either (locked by the promotion, hidden).
    if (!price30.focusable()) return false;
    price30.setNumber(request.price30);
    engine_.ThirtyDayPriceLeft();
    const auto replace = [&](int slot) {
        // A requested price of 0 or less leaves the slot as the engine derived it.
        if (const double price = request.prices[std::size_t(slot)]; price > 0)
            fields_[kSlotFields[std::size_t(slot)]].setNumber(price);
    };
    for (const int slot : {0, 2, 3, 4}) replace(slot);
    // Runs between slots 4 and 5, so that a requested price for slot 5 is written last and stands.
    // prices[1] is not read.
    engine_.SecondCounterPriceEntered();
    replace(5);
    return true;
}

SaveResult ProductCycle::Save() {
    // The caller gets the result unchanged: its `next` names a step that has already run here.
    const SaveResult result = save_.SaveCalculation();
    if (result.next == AfterSave::OutOfState) OutOfStateStep();
    if (result.next == AfterSave::Code) ClearSheet();
    return result;
}

void ProductCycle::OutOfStateStep() {
    ShowProgress(sheet_, "Valores para fora do Estado (UF)");
    // An exit rate of 18 gives (18 - 3) / 100 = 0.15, which takes a slot of 200 down to 170.
    const long double reduction = (fields_[eICMS_Saida].number() - 3) / 100;
    // The first out-of-state price alone decides for all the slots in the loop.
    const bool outOfStatePrices = fields_[vlrFora1].number() > 0;
    for (size_t i = 0; i < kOutOfStatePriceFields.size(); ++i) {
        Control& slot = fields_[kSlotFields[i]];
        if (outOfStatePrices) {
            slot.setNumber(fields_[kOutOfStatePriceFields[i]].number());
        } else {
            const long double v = slot.number();
            slot.setNumber(v - v * reduction);
        }
    }

    // Loading the 50000 sibling puts its out-of-state prices beside the slots.
    // The load clears the mark: it is set once the sheet is the sibling's,
    // also when the load fails, so that no save writes these prices.
    const auto mark = qScopeGuard([this] { flags_.outOfState = true; });
    loading_.unsaved().saved();
    fields_[eCodigo].setText(QString::number(LinkedCode(product_.cod50)));
    ClearSheet();
    load();

    // The engine's remembered rate is zeroed along with the field, so the two agree.
    engine_.memory().icmsSaidaLeft = 0;
    fields_[eICMS_Saida].setNumber(0);
    for (size_t i = 0; i < kOutOfStatePriceFields.size(); ++i)
        fields_[kSlotFields[i]].setNumber(fields_[kOutOfStatePriceFields[i]].number());
}

}  // namespace precifix
