/*
 * Sets up the SOLIMBAG store's rule from its own ICMS and PIS/COFINS steps and VALDOR's income-tax
 * and previdência steps, the income taxes at this store's rates. In its own steps the conditions
 * overlap on purpose: a later line overrides an earlier one, so their order decides the rate. The
 * shared helper comes last, once the rate is settled.
 */
#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"
#include "ValdorRule.h"

namespace precifix {
namespace {

using F = NumberField;

void ExitICMS(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    run.lockRate(F::eICMS_Saida, 0);
    run.set(F::vICMS_Saida, 0);
    if (p.filo != "M" && !p.isLubricant) run.set(F::eICMS_Saida, 4);
    // No lubricant test here, unlike the 4 above: a line-M lubricant of origin 1 gets 18.91 as
    // well. Line M of another origin stays at the opening 0.
    if (p.filo == "M" && p.origin == 1) run.set(F::eICMS_Saida, 18.91L);
    if (p.isUsedBike || run.get(F::eSubstituicao) != 0) run.set(F::eICMS_Saida, 0);
    IcmsWithoutCredit(run);
}

void ExitPisCofins(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    const bool lineM = p.filo == "M";
    run.set(F::vPIS_Saida, 0);
    run.set(F::vCofins_Saida, 0);
    if (!lineM && !p.isTyreOrTube() && !p.isLubricant) LockPisCofins(run, 1.65L, 7.6L);
    if (!lineM && p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    // Must follow the tyre line: a non-M tyre whose label contains BICICLETA, in capitals, goes
    // from 0 back to 1.65 and 7.6. A lubricant still ends at 0 below.
    if (!lineM && run.label().contains("BICICLETA")) LockPisCofins(run, 1.65L, 7.6L);
    if (lineM && !p.isTyreOrTube() && !p.isLubricant) LockPisCofins(run, 1.65L, 7.6L);
    if (lineM && p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    if (p.isLubricant) LockPisCofins(run, 0, 0);
    if (p.isUsedBike) ClearPisCofins(run);
    PisCofinsAmounts(run);
}

void ExitIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, kIrpj, 1.3L, true); }

void ExitCSLL(const CalculationRun& run) { ValdorIncomeTax(run, kCsll, 1.03L, true); }

}  // namespace

// Previdência comes out as VALDOR's.
const StoreRule CalcSolimbag = {SolimbagFactoryValue, ExitICMS, ExitPisCofins, ExitIRPJ, ExitCSLL,
                                ValdorExitPrevidencia};

}  // namespace precifix
