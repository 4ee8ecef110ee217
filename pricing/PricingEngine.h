#pragma once

#include "EngineMemory.h"
#include "SheetFields.h"

#include <QString>

namespace precifix {

class EngineDecisions;
class Form;
struct ModuleFlags;
struct ProductAttributes;

// The calculation engine over the sheet of the calculation window: for the
// store in eLojas and the 30-day price, the entry costs, exit taxes, exit
// cost, branch value and margin, and the other price slots. It reads and
// writes sheet fields and the product's attributes; it never touches the
// database or widgets. What needs someone's answer goes to its decisions.
class PricingEngine {
public:
    PricingEngine(Form& sheet, const ProductAttributes& product, ModuleFlags& flags,
                  EngineDecisions& decisions);

    // Who answers from now on: the window, or a run that prices unattended.
    void answerThrough(EngineDecisions& decisions) { decisions_ = &decisions; }

    // Installs the sheet's event handlers that run or feed the calculation
    // (field enter/exit of costs and rates, VlCalculado2Exit, btCalcularClick,
    // the counter-price change handlers, ...). Key handlers are left alone.
    void wire();

    // Runs the rule of the store in eLojas for the product in eCodigo. A
    // failing step (a field that cannot be read, a zero divisor) ends the run
    // there without a message; what was written before stays.
    void RunCalculation();
    void DerivePriceSlots();
    void BalcaoMargins();

    EngineMemory& memory() { return memory_; }

    // What leaving a cost or rate field does: the sheet changed, and it runs.
    void changedAndRun();
    // What leaving "30 dias" does: the run, then the slots and the rule check.
    void VlCalculado2Exit();
    // What entering "Balcão I I" does: 10 % over "Balcão I".
    void VlBalcao6Enter();

private:
    void leaveRate(RememberedRate& rate, const QString& field);
    void eFreteEnter();
    void eICMS_SaidaEnter();
    void eICMS_SaidaExit();

    Form& sheet_;
    SheetFields fields_;
    const ProductAttributes& product_;
    ModuleFlags& flags_;
    EngineDecisions* decisions_;
    EngineMemory memory_;
};

}  // namespace precifix
