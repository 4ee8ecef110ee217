/*
 * Supplies the rule of store SOLIMBAG: its own ICMS and PIS/COFINS choices, and VALDOR's
 * income-tax and Previdência steps with other income-tax rates. Each step sets a rate by product
 * kind, then computes the amount from it.
 */
#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"
#include "ValdorRule.h"

namespace precifix {
namespace {

void ExitICMS(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    run.lockRate("eICMS_Saida", 0);
    run.set("vICMS_Saida", 0);
    // The assignments run from general to special and the last match wins: a line-M product of
    // origin 1 gets 18.91, but a used bike or a substitution rate other than 0 brings it back to
    // 0.
    if (p.filo != "M" && !p.isLubricant) run.set("eICMS_Saida", 4);
    if (p.filo == "M" && p.origin == 1) run.set("eICMS_Saida", 18.91L);
    if (p.isUsedBike || run.get("eSubstituicao") != 0) run.set("eICMS_Saida", 0);
    IcmsWithoutCredit(run);
}

void ExitPisCofins(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    const bool lineM = p.filo == "M";
    run.set("vPIS_Saida", 0);
    run.set("vCofins_Saida", 0);
    if (!lineM && !p.isTyreOrTube() && !p.isLubricant) LockPisCofins(run, 1.65L, 7.6L);
    if (!lineM && p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    // Must follow the tyre line: a label containing BICICLETA restores the full rates, unless the
    // lubricant or used-bike line below clears them.
    if (!lineM && run.sheet.label().contains("BICICLETA")) LockPisCofins(run, 1.65L, 7.6L);
    if (lineM && !p.isTyreOrTube() && !p.isLubricant) LockPisCofins(run, 1.65L, 7.6L);
    if (lineM && p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    if (p.isLubricant) LockPisCofins(run, 0, 0);
    if (p.isUsedBike) ClearPisCofins(run);
    PisCofinsAmounts(run);
}

void ExitIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, "eIRPJ", "vIRPJ", 1.3L, true); }

void ExitCSLL(const CalculationRun& run) { ValdorIncomeTax(run, "eCSLL", "vCSLL", 1.03L, true); }

}  // namespace

// Previdência comes out as VALDOR's.
const StoreRule CalcSolimbag = {SolimbagFactoryValue, ExitICMS, ExitPisCofins, ExitIRPJ, ExitCSLL,
                                ValdorExitPrevidencia};

}  // namespace precifix
