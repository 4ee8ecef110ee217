#pragma once

namespace precifix {

struct CalculationRun;

// The exit-side steps every store rule shares, in their places of the rule.
void CatShare(const CalculationRun& run);
void ExitIPI(const CalculationRun& run);
void ExitExpenses(const CalculationRun& run);
void ApplyCatShare(const CalculationRun& run);
void ExitCost(const CalculationRun& run);
void BranchValue(const CalculationRun& run);
void ProfitMargin(const CalculationRun& run);

}  // namespace precifix
