#pragma once

#include "EngineMemory.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"

#include <optional>

namespace precifix {

class EngineDecisions;
class Form;
class SheetValues;
struct CalculationInput;
struct FieldMarks;
struct ModuleFlags;
struct ProductAttributes;

// The sheet's calculation: reads the calculation window's fields into the
// price core, runs it for the store in eLojas and the product in eCodigo and
// writes its figures back, and holds the handlers of the fields that start
// it. It never touches the database; what needs someone's answer goes to its
// decisions.
class PricingEngine {
public:
    PricingEngine(Form& sheet, const ProductAttributes& product, ModuleFlags& flags,
                  EngineDecisions& decisions);

    // Who answers from now on: the window, or a run that prices unattended.
    void answerThrough(EngineDecisions& decisions) { decisions_ = &decisions; }

    // Installs the sheet's event handlers that run or feed the calculation:
    // each calls one of the steps below. Key handlers are left alone.
    void wire();

    // Runs the rule of the store in eLojas for the product in eCodigo. A
    // failing step (a field that cannot be read, a zero divisor) ends the run
    // there without a message; what was written before stays.
    void RunCalculation();
    // The other price slots from the 30-day price, with the rule check of
    // table 70000; the cash slot then takes the focus through the decisions.
    void DerivePriceSlots();
    // eDifBalcao1 and eDifBalcao2 from the counter prices and the exit cost.
    void BalcaoMargins();

    EngineMemory& memory() { return memory_; }

    // The steps the sheet's fields run when the focus enters or leaves them,
    // callable without moving the focus.

    // Leaving a cost or rate field: the sheet is changed; the calculation runs.
    void CostFieldLeft();
    // Entering and leaving eIPI_Entrada, eSubstituicao or eICMS_Entrada: the
    // rate is remembered as entered and as left; leaving it is leaving a cost
    // field too. A rate typed in wins over the rules until the next product.
    void RememberedRateEntered(NumberField rate);
    void RememberedRateLeft(NumberField rate);
    // Leaving "30 dias" (VlCalculado2): the calculation runs on the new price,
    // then the other slots follow with the rule check.
    void ThirtyDayPriceLeft();
    // Entering "Frete": under a substitution rate the entry ICMS is 0; the
    // calculation runs (the sheet is not marked changed).
    void FreightEntered();
    // Entering "Balcão I I" (or its margin): balcão II is balcão I and 10 %.
    void SecondCounterPriceEntered();
    // Entering the exit ICMS puts back the rate it was last left with, if
    // above 0; leaving it marks the sheet changed, remembers the rate and runs.
    void ExitIcmsEntered();
    void ExitIcmsLeft();

private:
    const SheetControls& controls();
    CalculationInput input(const SheetControls& controls) const;
    RememberedRate& remembered(NumberField rate);
    // Runs `step` over the sheet's values and writes back what it did, also
    // when it fails.
    template <class Step>
    void overValues(SheetValues& values, FieldMarks& marks, Step&& step);

    Form& sheet_;
    std::optional<SheetControls> controls_;  // found when first needed, once
    const ProductAttributes& product_;
    ModuleFlags& flags_;
    EngineDecisions* decisions_;
    EngineMemory memory_;
};

}  // namespace precifix
