#pragma once

#include "EngineMemory.h"

namespace precifix {

class Form;
struct ModuleFlags;
struct ProductAttributes;

// The calculation engine over the sheet of the calculation window: for the
// store in eLojas and the 30-day price, the entry costs, exit taxes, exit
// cost, branch value and margin, and the other price slots. It reads and
// writes sheet fields and the product's attributes; it never touches the
// database or widgets.
class PricingEngine {
public:
    PricingEngine(Form& sheet, const ProductAttributes& product, ModuleFlags& flags);

    // Installs the sheet's event handlers that run or feed the calculation
    // (field enter/exit of costs and rates, VlCalculado2Exit, btCalcularClick,
    // the counter-price change handlers, ...).
    void wire();

    void RunCalculation();
    void DerivePriceSlots();
    void BalcaoMargins();

    EngineMemory& memory() { return memory_; }

private:
    Form& sheet_;
    const ProductAttributes& product_;
    ModuleFlags& flags_;
    EngineMemory memory_;
};

}  // namespace precifix
