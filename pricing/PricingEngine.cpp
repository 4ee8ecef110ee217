/*
 * Connects the sheet's events to the calculation of the store chosen in eLojas. wire() installs
 * the handlers; leaving a wired field marks the sheet changed and calls RunCalculation, which
 * looks up the store's rule and lets it read and write the fields. Results live in the sheet,
 * while memory_ carries rates from one run to the next. The handlers capture the engine, so it
 * must outlive their use.
 */
#include "PricingEngine.h"

#include "CalculationRun.h"
#include "CounterMargins.h"
#include "EngineDecisions.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PriceSlots.h"
#include "StepFailure.h"
#include "StoreDispatch.h"
#include "StoreRule.h"

namespace precifix {

// The form, product and flags are held by reference, so the caller keeps them alive; the decisions
// are a pointer because answerThrough swaps them.
PricingEngine::PricingEngine(Form& sheet, const ProductAttributes& product, ModuleFlags& flags,
                             EngineDecisions& decisions)
    : sheet_(sheet), fields_(sheet), product_(product), flags_(flags), decisions_(&decisions) {}

void PricingEngine::wire() {
    Form& f = sheet_;
    f["btCalcular"].onClick = [this] { RunCalculation(); };
    for (const char* name :
         {"eNF", "eDolarEntrada", "ePedido", "eDolarEntradaCalculado", "ePIS_Entrada",
          "eCofins_Entrada", "eFrete", "eValorFabrica", "eFilial", "eCAT", "ePIS_Saida",
          "eCofins_Saida", "ePREVIDENCIA", "eCusto", "eLucro"})
        f[name].onExit = [this] { changedAndRun(); };

    // The rates whose typed value wins over the automatic setting.
    const std::pair<const char*, RememberedRate EngineMemory::*> remembered[] = {
        {"eIPI_Entrada", &EngineMemory::ipiEntrada},
        {"eSubstituicao", &EngineMemory::substituicao},
        {"eICMS_Entrada", &EngineMemory::icmsEntrada},
    };
    // Copied out of the pair: clang 14 cannot capture structured bindings.
    for (const auto& rate : remembered) {
        const QString field = rate.first;
        const auto member = rate.second;
        // Field and member are captured by value, as the handlers run long after this loop's
        // locals are gone.
        f[field].onEnter = [this, field, member] {
            (memory_.*member).enter(static_cast<double>(fields_.get(field)));
        };
        f[field].onExit = [this, field, member] { leaveRate(memory_.*member, field); };
    }

    f["eICMS_Saida"].onEnter = [this] { eICMS_SaidaEnter(); };
    f["eICMS_Saida"].onExit = [this] { eICMS_SaidaExit(); };
    f["VlCalculado2"].onExit = [this] { VlCalculado2Exit(); };
    f["eFrete"].onEnter = [this] { eFreteEnter(); };
    f["VlBalcao6"].onEnter = [this] { VlBalcao6Enter(); };
    f["eDifBalcao2"].onEnter = [this] { VlBalcao6Enter(); };
    for (const char* name : {"VlBalcao5", "VlBalcao6", "eCusto"})
        f[name].onChange = [this] { BalcaoMargins(); };
}

void PricingEngine::RunCalculation() {
    if (fields_.code() <= 0) return;
    const StoreRule* rule = FindStoreRule(fields_.store());
    if (!rule) {
        decisions_->unknownStore();
        return;
    }
    // An exception leaves the rule at the failing step, so fields of later steps still show the
    // numbers of the run before.
    try {
        RunStoreRule(*rule, CalculationRun{fields_, product_, memory_});
    } catch (const FieldReadError&) {
    } catch (const StepFailure&) {
    }
}

void PricingEngine::DerivePriceSlots() {
    // The namespace is needed because the member's own name hides the free function.
    precifix::DerivePriceSlots(fields_, product_, *decisions_);
}

void PricingEngine::BalcaoMargins() { precifix::BalcaoMargins(fields_); }

void PricingEngine::changedAndRun() {
    flags_.sheetChanged = true;
    RunCalculation();
}

void PricingEngine::leaveRate(RememberedRate& rate, const QString& field) {
    // The rate is remembered before the run, since the run is handed memory_.
    rate.leave(static_cast<double>(fields_.get(field)));
    changedAndRun();
}

void PricingEngine::VlCalculado2Exit() {
    changedAndRun();
    // The slots are derived even when the run before stopped early, because RunCalculation
    // swallows the failure.
    DerivePriceSlots();
}

void PricingEngine::eFreteEnter() {
    if (fields_.get("eSubstituicao") > 0) fields_.set("eICMS_Entrada", 0);
    RunCalculation();
}

void PricingEngine::VlBalcao6Enter() {
    const long double balcao5 = fields_.get("VlBalcao5");
    // Adds ten percent to the first counter price: 200 in VlBalcao5 gives 220 here.
    fields_.set("VlBalcao6", balcao5 * 0.1L + balcao5);
}

void PricingEngine::eICMS_SaidaEnter() {
    // Puts back the rate last left in the field, which a run may have overwritten; a remembered 0
    // restores nothing.
    if (memory_.icmsSaidaLeft > 0) fields_.set("eICMS_Saida", memory_.icmsSaidaLeft);
}

void PricingEngine::eICMS_SaidaExit() {
    flags_.sheetChanged = true;
    // Must be read before the run, as store rules write eICMS_Saida themselves.
    memory_.icmsSaidaLeft = static_cast<double>(fields_.get("eICMS_Saida"));
    RunCalculation();
}

}  // namespace precifix
