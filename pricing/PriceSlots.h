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

// The counter-price factor of stores PEDALUX, KXM-1 and KX-PIRAVA for a
// 30-day price: a band starts at its lower limit; a negative price has 0.
long double CounterBandFactor(long double price30);

}  // namespace precifix
