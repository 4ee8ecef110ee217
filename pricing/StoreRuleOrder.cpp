/*
 * Runs a store's rule as one fixed sequence in which steps communicate through the sheet's fields.
 */
#include "CalculationRun.h"
#include "EntrySteps.h"
#include "SharedExitSteps.h"
#include "StoreRule.h"

namespace precifix {

void RunStoreRule(const StoreRule& rule, const CalculationRun& run) {
    EntryIPI(run);
    EntrySubstitution(run);
    EntryPisCofins(run);
    EntryFreight(run);
    EntryICMS(run);
    rule.factoryValue(run);
    CatShare(run);
    ExitIPI(run);
    rule.exitICMS(run);
    rule.exitPisCofins(run);
    rule.exitIRPJ(run);
    rule.exitCSLL(run);
    ExitExpenses(run);
    rule.exitPrevidencia(run);
    // Follows the last exit tax, so that all amounts are scaled before the cost and branch value
    // add them up.
    ApplyCatShare(run);
    ExitCost(run);
    BranchValue(run);
    ProfitMargin(run);
}

}  // namespace precifix
