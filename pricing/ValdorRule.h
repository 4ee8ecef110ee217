#pragma once

#include "SheetCatalogue.h"

namespace precifix {

struct CalculationRun;

// VALDOR's income-tax rule, which other stores follow with their own rate:
// the rate for every product but line-M tyres, tubes and lubricants (rule 4
// still gives it to a line-M tyre or tube that is a lubricant too, where the
// store has that rule); 0 for a used bike.
void ValdorIncomeTax(const CalculationRun& run, TaxFields tax, long double rate,
                     bool tyreLubricantRule);
void ValdorExitPisCofins(const CalculationRun& run);
void ValdorExitPrevidencia(const CalculationRun& run);

}  // namespace precifix
