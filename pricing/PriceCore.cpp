/*
 * Runs the store's rule over the sheet's values and absorbs its two expected failures, so
 * Calculated does not mean that every figure was refreshed.
 */
#include "PriceCore.h"

#include "FieldReadError.h"
#include "StepFailure.h"
#include "StoreDispatch.h"
#include "StoreRule.h"

namespace precifix {

CalculationOutcome Calculate(const CalculationInput& input, SheetValues& values,
                             FieldMarks& marks) {
    if (input.code <= 0) return CalculationOutcome::NoProduct;
    const StoreRule* rule = FindStoreRule(input.store);
    if (!rule) return CalculationOutcome::UnknownStore;
    // Exceptions of other types pass on to the caller.
    try {
        RunStoreRule(*rule, CalculationRun{input, values, marks});
    } catch (const FieldReadError&) {
    } catch (const StepFailure&) {
    }
    return CalculationOutcome::Calculated;
}

}  // namespace precifix
