#pragma once

#include "CalculationRun.h"
#include "CounterMargins.h"
#include "FieldMarks.h"
#include "PriceSlots.h"
#include "SheetValues.h"

namespace precifix {

// The price core: from the product, the store, the code, the product label
// and the sheet's values to every figure the calculation derives, without a
// control. Each step rounds what it writes as the field it writes rounds it
// (SheetValues); what the steps do to the fields beyond their values comes
// out in FieldMarks.

enum class CalculationOutcome {
    NoProduct,     // the code is not above 0: nothing is computed
    UnknownStore,  // the store has no rule: nothing is computed
    Calculated,    // the rule ran, to its end or to the step that failed
};

// The store's rule: entry costs, factory value, exit taxes, expenses, exit
// cost, branch value and margin. A failing step (a value that cannot be
// read, a zero divisor) ends the run there; what was written before stays.
CalculationOutcome Calculate(const CalculationInput& input, SheetValues& values, FieldMarks& marks);

}  // namespace precifix
