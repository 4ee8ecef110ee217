#pragma once

#include "PriceSet.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

namespace precifix {

class RuleCheckQuestion;
class SheetValues;
struct CalculationInput;

// Every rule that gives a product its six prices, in slot order (à vista,
// 30 dias, 30/60, 30/60/90 dias, balcão I, balcão II): the sheet's slots
// derived from its 30-day price, the batch list's price rule, and the
// prices a save gives the family's promotional siblings.
//
// The sheet and the batch rule share the slots of the promotional tables and
// the counter prices. The sheet rounds each slot as its field does before a
// later one is worked out from it; the batch rule keeps every digit and
// rounds the six prices once, as they are stored.

// The sheet: fills the other slots from VlCalculado2 by the code's table and
// the store; in table 70000 checks the price against the normal product's
// cash price, `question` settling it. Returns whether the cash slot is where
// the clerk goes on (table 70000). Throws FieldReadError for a slot or the
// numeric promotion it needs that holds no number; what it wrote before stays.
bool DerivePriceSlots(const CalculationInput& input, SheetValues& values,
                      RuleCheckQuestion& question);

// Balcão II at balcão I and 10 %, as entering it sets it.
void SecondCounterPriceFromFirst(SheetValues& values);

// The counter-price factor of stores PEDALUX, KXM-1 and KX-PIRAVA for a
// 30-day price: a band starts at its lower limit; a negative price has 0.
long double CounterBandFactor(long double price30);

// The six sale prices of a product in slot order.
using SixPrices = std::array<double, 6>;

// The prices the batch list's price rule gives a product from its new 30-day
// price x, each rounded to cents with halves to the even neighbour as they
// are stored. Slots 1, 3 and 4 follow the code's table as the sheet derives
// them (the normal table by the rule's own formulas); the counter prices
// follow the store: the price bands in PEDALUX, KXM-1 and KX-PIRAVA, slot 4
// and 5 % more elsewhere. nullopt for a code below the product ranges, which
// no table prices.
std::optional<SixPrices> PriceRulePrices(qint64 code, double x, const QString& store);

// The 30-day prices written for the 50000 and 70000 tables earlier in the
// same save; 0 while that table's step has not run.
struct CarriedPrices {
    double p50 = 0;
    double p70 = 0;
};

// The table cost at a 30-day price.
using TableCostFunction = std::function<double(const QString& tableCode, long double price30)>;

// The price set a normal product's save writes for its sibling in a
// promotional table, derived from the sheet's cash price `cash` (90000 takes
// the sheet's own prices). Each price is worked out in extended precision
// from the prices before it and kept as a double, not rounded to cents.
PriceSet DerivedPriceSet(const QString& tableCode, long double cash, const PriceSet& sheet,
                         const CarriedPrices& carried, const TableCostFunction& tableCost);

}  // namespace precifix
