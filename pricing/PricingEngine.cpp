#include "PricingEngine.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "ProductAttributes.h"

namespace precifix {

PricingEngine::PricingEngine(Form& sheet, const ProductAttributes& product, ModuleFlags& flags)
    : sheet_(sheet), product_(product), flags_(flags) {}

void PricingEngine::wire() {}

void PricingEngine::RunCalculation() {}

void PricingEngine::DerivePriceSlots() {}

void PricingEngine::BalcaoMargins() {}

}  // namespace precifix
