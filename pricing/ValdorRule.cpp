/*
 * Holds VALDOR's exit-tax steps and the income-tax, PIS/COFINS and previdência steps that other
 * store rules can reuse. Each step zeroes its amount, settles the rate through conditions in which
 * the last match wins, and only then calls the helper that works from that rate. Moving a
 * used-bike line below that call would leave the amount based on the old rate.
 */
#include "ValdorRule.h"

#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"

namespace precifix {
namespace {

using F = NumberField;

void ExitICMS(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    const bool lineM = p.filo == "M";
    const bool tyreOrTube = p.isTyreOrTube();
    run.set(F::vICMS_Saida, 0);
    // A tyre or tube outside line M gets 6.1 here; the later line for filo O takes it back to 0,
    // while tyres of other lines keep 6.1.
    if (!lineM && !p.isLubricant) run.lockRate(F::eICMS_Saida, 6.1L);
    if (lineM && !tyreOrTube && !p.isLubricant) run.lockRate(F::eICMS_Saida, 8);
    if (lineM && tyreOrTube) run.lockRate(F::eICMS_Saida, 0);
    if (p.filo == "O" && tyreOrTube) run.lockRate(F::eICMS_Saida, 0);
    if (p.isLubricant) run.lockRate(F::eICMS_Saida, 0);
    if (lineM && (p.isPaint || p.isLubricant || tyreOrTube)) run.lockRate(F::eICMS_Saida, 0);
    // These exemptions come after the rates by line because they hold whatever the line: a line-M
    // product at 8 with CST 60 ends at 0.
    if (p.cstIcms == "60") run.set(F::eICMS_Saida, 0);
    if (p.isUsedBike || run.get(F::eSubstituicao) != 0) run.set(F::eICMS_Saida, 0);
    IcmsWithCredit(run);
}

void ExitIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, kIrpj, 1.8L, true); }

void ExitCSLL(const CalculationRun& run) { ValdorIncomeTax(run, kCsll, 1.2L, true); }

}  // namespace

void ValdorIncomeTax(const CalculationRun& run, TaxFields tax, long double rate,
                     bool tyreLubricantRule) {
    const ProductAttributes& p = run.product();
    const bool lineM = p.filo == "M";
    run.set(tax.amount, 0);
    // A product that meets none of these conditions, such as a lubricant outside line M, has no
    // rate set here and keeps what the field held, unless it is a used bike.
    if (!lineM && !p.isLubricant) run.lockRate(tax.rate, rate);
    if (lineM && !p.isTyreOrTube() && !p.isLubricant) run.lockRate(tax.rate, rate);
    if (tyreLubricantRule && lineM && p.isTyreOrTube() && p.isLubricant)
        run.lockRate(tax.rate, rate);
    if (p.isUsedBike) run.set(tax.rate, 0);
    RateOfPrice(run, tax);
}

void ValdorExitPisCofins(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    const bool lineM = p.filo == "M";
    run.set(F::vPIS_Saida, 0);
    run.set(F::vCofins_Saida, 0);
    if (!lineM && !p.isLubricant) {
        // A non-M tyre passes through 0.65 and 3 before the next line puts both at 0.
        LockPisCofins(run, 0.65L, 3);
        if (p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    }
    if (lineM && !p.isTyreOrTube() && !p.isLubricant) LockPisCofins(run, 0.65L, 3);
    if (lineM && p.isTyreOrTube()) LockPisCofins(run, 0, 0);
    if (p.isLubricant) LockPisCofins(run, 0, 0);
    if (p.isUsedBike) ClearPisCofins(run);
    PisCofinsAmounts(run);
}

void ValdorExitPrevidencia(const CalculationRun& run) {
    run.set(F::vPrevidencia, 0);
    run.lockRate(F::ePREVIDENCIA, 1.02L);
    if (run.product().isUsedBike) run.set(F::ePREVIDENCIA, 0);
    RateOfPrice(run, kPrevidencia);
}

const StoreRule CalcValdor = {ValdorFactoryValue, ExitICMS, ValdorExitPisCofins,
                              ExitIRPJ,           ExitCSLL, ValdorExitPrevidencia};

}  // namespace precifix
