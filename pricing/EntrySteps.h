#pragma once

namespace precifix {

struct CalculationRun;

// The entry-side amounts per unit, run in this order by every store rule. A
// rate the clerk typed (left with another number than it was entered with)
// is put back after the automatic setting, so it wins until the next product.
void EntryIPI(const CalculationRun& run);
void EntrySubstitution(const CalculationRun& run);
void EntryPisCofins(const CalculationRun& run);
void EntryFreight(const CalculationRun& run);
void EntryICMS(const CalculationRun& run);

}  // namespace precifix
