#pragma once

namespace precifix {

class EngineDecisions;
class SheetFields;
struct ProductAttributes;

// Fills the other price slots from the 30-day price by the code's table and
// the store; in table 70000 checks the price against the normal product's
// cash price, `decisions` settling it and taking the focus afterwards.
void DerivePriceSlots(const SheetFields& sheet, const ProductAttributes& product,
                      EngineDecisions& decisions);

}  // namespace precifix
