/*
 * Connects the controls of a product sheet to the price calculation. Each calculation reads the
 * fields it needs into a SheetValues, lets free functions work on that copy and writes the result
 * back to the controls. Rates the clerk typed are kept in memory_ between entering and leaving a
 * field and go into the next calculation's input. Questions and focus changes are passed to
 * EngineDecisions. wire() has to run before any event of the sheet reaches this code.
 */
#include "PricingEngine.h"

#include "CounterMargins.h"
#include "EngineDecisions.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PriceCore.h"
#include "SheetTransfer.h"

#include <stdexcept>

namespace precifix {
namespace {

using F = NumberField;

// The fields whose leaving marks the sheet changed and runs the calculation.
constexpr std::array kCostFields = {F::eNF,          F::eDolarEntrada,
                                    F::ePedido,      F::eDolarEntradaCalculado,
                                    F::ePIS_Entrada, F::eCofins_Entrada,
                                    F::eFrete,       F::eValorFabrica,
                                    F::eFilial,      F::eCAT,
                                    F::ePIS_Saida,   F::eCofins_Saida,
                                    F::ePREVIDENCIA, F::eCusto,
                                    F::eLucro};

// The rates whose typed value wins over the automatic setting.
constexpr std::array kRememberedRates = {F::eIPI_Entrada, F::eSubstituicao, F::eICMS_Entrada};

}  // namespace

// The address of `decisions` is kept, so that object must outlive the engine.
PricingEngine::PricingEngine(Form& sheet, const ProductAttributes& product, ModuleFlags& flags,
                             EngineDecisions& decisions)
    : sheet_(sheet), product_(product), flags_(flags), decisions_(&decisions) {}

// Built from the sheet on the first call, not in the constructor, and reused afterwards; the
// sheet's controls must exist by then.
const SheetControls& PricingEngine::controls() {
    if (!controls_) controls_.emplace(sheet_);
    return *controls_;
}

// Put together anew for each run, so a change of store, code or remembered rate counts from the
// next calculation on.
CalculationInput PricingEngine::input(const SheetControls& c) const {
    return {product_, memory_, c.store(), c.code(), c.label()};
}

template <class Step>
void PricingEngine::overValues(SheetValues& values, FieldMarks& marks, Step&& step) {
    try {
        step();
    } catch (...) {
        // What the steps did before the failure stays, as on the sheet.
        WriteSheetValues(controls(), values, marks);
        // Rethrowing also skips what the callers do after a finished step, such as reporting an
        // unknown store or moving the focus.
        throw;
    }
    // Outside the try, so that a failure while writing does not lead to a second write.
    WriteSheetValues(controls(), values, marks);
}

// The handlers capture `this`, so the engine must stay in place as long as the controls can fire.
// kCostFields shares no field with the other onExit assignments below, so none of them replaces
// another.
void PricingEngine::wire() {
    const SheetControls& c = controls();
    c[SheetControl::btCalcular].onClick = [this] { RunCalculation(); };
    for (const NumberField f : kCostFields) c[f].onExit = [this] { CostFieldLeft(); };
    for (const NumberField f : kRememberedRates) {
        c[f].onEnter = [this, f] { RememberedRateEntered(f); };
        c[f].onExit = [this, f] { RememberedRateLeft(f); };
    }
    c[F::eICMS_Saida].onEnter = [this] { ExitIcmsEntered(); };
    c[F::eICMS_Saida].onExit = [this] { ExitIcmsLeft(); };
    c[F::VlCalculado2].onExit = [this] { ThirtyDayPriceLeft(); };
    c[F::eFrete].onEnter = [this] { FreightEntered(); };
    c[F::VlBalcao6].onEnter = [this] { SecondCounterPriceEntered(); };
    c[F::eDifBalcao2].onEnter = [this] { SecondCounterPriceEntered(); };
    for (const NumberField f : kCounterMarginInputs) c[f].onChange = [this] { BalcaoMargins(); };
}

void PricingEngine::RunCalculation() {
    const SheetControls& c = controls();
    const CalculationInput in = input(c);
    SheetValues values = ReadSheetValues(c, kCalculationFields);
    FieldMarks marks;
    CalculationOutcome outcome = CalculationOutcome::NoProduct;
    overValues(values, marks, [&] { outcome = Calculate(in, values, marks); });
    // Asked after the write-back, when the sheet already shows the outcome.
    if (outcome == CalculationOutcome::UnknownStore) decisions_->unknownStore();
}

void PricingEngine::DerivePriceSlots() {
    const SheetControls& c = controls();
    const CalculationInput in = input(c);
    SheetValues values = ReadSheetValues(c, kCalculationFields);
    FieldMarks marks;
    bool cashSlotNext = false;
    // Inside this member the free function of the same name is hidden, hence the qualified call in
    // the step.
    overValues(values, marks,
               [&] { cashSlotNext = precifix::DerivePriceSlots(in, values, *decisions_); });
    if (cashSlotNext) decisions_->focusAfterRuleCheck(c[F::VlCalculado1]);
}

void PricingEngine::BalcaoMargins() {
    const SheetControls& c = controls();
    SheetValues values = ReadSheetValues(c, kCounterMarginInputs);
    CounterMargins(values);
    WriteSheetValues(c, values);
}

void PricingEngine::CostFieldLeft() {
    // Set before the calculation, so the sheet counts as changed even if that throws.
    flags_.sheetChanged = true;
    RunCalculation();
}

// Returns a reference into memory_, so entering and leaving a rate change the very state that
// input() passes on. Any field outside kRememberedRates throws.
RememberedRate& PricingEngine::remembered(NumberField rate) {
    switch (rate) {
        case F::eIPI_Entrada:
            return memory_.ipiEntrada;
        case F::eSubstituicao:
            return memory_.substituicao;
        case F::eICMS_Entrada:
            return memory_.icmsEntrada;
        default:
            throw std::invalid_argument(std::string("no remembered rate in ") + NameOf(rate));
    }
}

void PricingEngine::RememberedRateEntered(NumberField rate) {
    remembered(rate).enter(static_cast<double>(controls()[rate].number()));
}

void PricingEngine::RememberedRateLeft(NumberField rate) {
    // Must come before CostFieldLeft, whose calculation already takes the remembered rate into
    // account.
    remembered(rate).leave(static_cast<double>(controls()[rate].number()));
    CostFieldLeft();
}

// The order matters: the slots are derived from the sheet as the calculation has just left it,
// since DerivePriceSlots reads the controls again.
void PricingEngine::ThirtyDayPriceLeft() {
    CostFieldLeft();
    DerivePriceSlots();
}

void PricingEngine::FreightEntered() {
    const SheetControls& c = controls();
    // With a substitution rate of 12, say, the entry ICMS is zeroed before the calculation reads
    // it. The remembered ICMS rate and sheetChanged stay as they were.
    if (c[F::eSubstituicao].number() > 0) c[F::eICMS_Entrada].setNumber(0);
    RunCalculation();
}

// Serves both VlBalcao6 and eDifBalcao2; VlBalcao5 is the only field read from the sheet.
void PricingEngine::SecondCounterPriceEntered() {
    const SheetControls& c = controls();
    SheetValues values = ReadSheetValues(c, std::array{F::VlBalcao5});
    SecondCounterPriceFromFirst(values);
    WriteSheetValues(c, values);
}

void PricingEngine::ExitIcmsEntered() {
    // If the field was left at 18 and has since been overwritten, entering it brings 18 back. With
    // nothing remembered, or 0, the field keeps what it shows.
    if (memory_.icmsSaidaLeft > 0) controls()[F::eICMS_Saida].setNumber(memory_.icmsSaidaLeft);
}

void PricingEngine::ExitIcmsLeft() {
    flags_.sheetChanged = true;
    // Stored before the calculation, which receives memory_. Leaving the field at 0 ends the
    // restoring done on entry.
    memory_.icmsSaidaLeft = static_cast<double>(controls()[F::eICMS_Saida].number());
    RunCalculation();
}

}  // namespace precifix
