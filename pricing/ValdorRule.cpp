/*
 * Holds VALDOR's exit taxes and the steps other stores borrow from it. Each step zeroes its
 * amount, picks a rate by line and product kind, and then has the amount computed from the rate
 * field. The rate must therefore be final before the last call of a step. A change to a shared
 * step also changes the stores whose rules name it.
 */
#include "ValdorRule.h"

#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"

namespace precifix {
namespace {

void ExitICMS(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    const bool lineM = p.filo == "M";
    const bool tyreOrTube = p.isTyreOrTube();
    run.set("vICMS_Saida", 0);
    if (!lineM && !p.isLubricant) run.lockRate("eICMS_Saida", 6.1L);
    if (lineM && !tyreOrTube && !p.isLubricant) run.lockRate("eICMS_Saida", 8);
    if (lineM && tyreOrTube) run.lockRate("eICMS_Saida", 0);
    // Overrides the 6.1 that line 'O' tyres and tubes just received, so it has to come after that
    // line.
    if (p.filo == "O" && tyreOrTube) run.lockRate("eICMS_Saida", 0);
    if (p.isLubricant) run.lockRate("eICMS_Saida", 0);
    if (lineM && (p.isPaint || p.isLubricant || tyreOrTube)) run.lockRate("eICMS_Saida", 0);
    if (p.cstIcms == "60") run.set("eICMS_Saida", 0);
    // Comes last so that a used bike or a substitution rate other than 0 ends at 0 whatever the
    // product lines chose.
    if (p.isUsedBike || run.get("eSubstituicao") != 0) run.set("eICMS_Saida", 0);
    IcmsWithCredit(run);
}

void ExitIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, "eIRPJ", "vIRPJ", 1.8L, true); }

void ExitCSLL(const CalculationRun& run) { ValdorIncomeTax(run, "eCSLL", "vCSLL", 1.2L, true); }

}  // namespace

void ValdorIncomeTax(const CalculationRun& run, const QString& rateField,
                     const QString& amountField, long double rate, bool tyreLubricantRule) {
    const ProductAttributes& p = run.product;
    const bool lineM = p.filo == "M";
    run.set(amountField, 0);
    if (!lineM && !p.isLubricant) run.lockRate(rateField, rate);
    if (lineM && !p.isTyreOrTube() && !p.isLubricant) run.lockRate(rateField, rate);
    // A line-M tyre that is no lubricant matches none of these branches: its rate field keeps what
    // it held, and the amount is computed from that. One that is also a lubricant gets the rate
    // only when the flag is set.
    if (tyreLubricantRule && lineM && p.isTyreOrTube() && p.isLubricant)
        run.lockRate(rateField, rate);
    if (p.isUsedBike) run.set(rateField, 0);
    RateOfPrice(run, rateField, amountField);
}

void ValdorExitPisCofins(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    const bool lineM = p.filo == "M";
    run.set("vPIS_Saida", 0);
    run.set("vCofins_Saida", 0);
    if (!lineM && !p.isLubricant) {
        LockPisCofins(run, 0.65L, 3);
        // Replaces the rates set just above, so a tyre or tube outside line M ends at 0.
        if (p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    }
    if (lineM && !p.isTyreOrTube() && !p.isLubricant) LockPisCofins(run, 0.65L, 3);
    if (lineM && p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    if (p.isLubricant) LockPisCofins(run, 0, 0);
    if (p.isUsedBike) ClearPisCofins(run);
    PisCofinsAmounts(run);
}

void ValdorExitPrevidencia(const CalculationRun& run) {
    run.set("vPrevidencia", 0);
    // The SOLIMBAG, TIBAÇUNA and CORVELO rules use this step too, so this rate is theirs as well.
    run.lockRate("ePREVIDENCIA", 1.02L);
    if (run.product.isUsedBike) run.set("ePREVIDENCIA", 0);
    RateOfPrice(run, "ePREVIDENCIA", "vPrevidencia");
}

// StoreRule.h must stay included: its extern declaration gives this constant external linkage,
// which a namespace-scope const lacks by default.
const StoreRule CalcValdor = {ValdorFactoryValue, ExitICMS, ValdorExitPisCofins,
                              ExitIRPJ,           ExitCSLL, ValdorExitPrevidencia};

}  // namespace precifix
