#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"

namespace precifix {
namespace {

using F = NumberField;

void ExitICMS(const CalculationRun& run) { StoreIcms(run, 7.3L); }

// Only a tyre or tube that is no lubricant, or a lubricant that is no tyre or
// tube, without "BICICLETA" in the label and outside tax situation "00",
// keeps the PIS and COFINS rates loaded with it.
void ExitPisCofins(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    run.set(F::vPIS_Saida, 0);
    run.set(F::vCofins_Saida, 0);
    if (!p.isTyreOrTube() && !p.isLubricant) LockPisCofins(run, 0, 0);
    if (p.isTyreOrTube() && p.isLubricant) LockPisCofins(run, 0, 0);
    if (run.label().contains("BICICLETA")) LockPisCofins(run, 0, 0);
    if (p.cstIcms == "00" || p.isUsedBike) ClearPisCofins(run);
    PisCofinsAmounts(run);
}

}  // namespace

const StoreRule CalcMutira = {PlainFactoryValue, ExitICMS, ExitPisCofins, NoIRPJ, NoCSLL,
                              NoPrevidencia};

}  // namespace precifix
