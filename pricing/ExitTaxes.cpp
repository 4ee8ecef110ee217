/*
 * Turns the exit rates into amounts on VlCalculado2, which must be set beforehand, as must the
 * entry amounts taken off as credit. Rates travel through the sheet fields: a store's step writes
 * them, and the amount functions read them back. For a rate of 0 or less those functions leave the
 * amount field alone, so a caller that skips the zeroing would keep an old amount.
 */
#include "ExitTaxes.h"

#include "CalculationRun.h"
#include "ProductAttributes.h"

namespace precifix {
namespace {

using F = NumberField;

}  // namespace

void LockPisCofins(const CalculationRun& run, long double pis, long double cofins) {
    run.lockRate(F::ePIS_Saida, pis);
    run.lockRate(F::eCofins_Saida, cofins);
}

void ClearPisCofins(const CalculationRun& run) {
    run.set(F::ePIS_Saida, 0);
    run.set(F::eCofins_Saida, 0);
}

void StoreIcms(const CalculationRun& run, long double rate) {
    run.lockRate(F::eICMS_Saida, rate);
    run.set(F::vICMS_Saida, 0);
    // The field stays locked here, now at 0 instead of the store's rate.
    if (run.product().isUsedBike || run.get(F::eSubstituicao) != 0) run.set(F::eICMS_Saida, 0);
    IcmsWithoutCredit(run);
}

// Rate 18 on a price of 1000 with 100 of entry ICMS gives 180 - 100 = 80; a larger credit can make
// it negative.
void IcmsWithCredit(const CalculationRun& run) {
    const long double rate = run.get(F::eICMS_Saida);
    if (rate > 0)
        run.set(F::vICMS_Saida,
                rate * (run.get(F::VlCalculado2) / 100.0L) - run.get(F::vICMS_Entrada));
}

// With eCAT 50, price 1000, rate 19 and entry ICMS 60, the result is 0.5 * 1000 * 0.19 - 60 = 35.
void IcmsWithCreditAndCat(const CalculationRun& run) {
    const long double rate = run.get(F::eICMS_Saida);
    if (rate > 0)
        run.set(F::vICMS_Saida,
                (run.get(F::eCAT) / 100.0L) * run.get(F::VlCalculado2) * (rate / 100.0L) -
                    run.get(F::vICMS_Entrada));
}

void IcmsWithoutCredit(const CalculationRun& run) {
    const long double rate = run.get(F::eICMS_Saida);
    if (rate > 0) run.set(F::vICMS_Saida, run.get(F::VlCalculado2) / 100.0L * rate);
}

// The two taxes are handled independently. A rate of 0 also skips the credit, so the entry amount
// alone never produces a negative result.
void PisCofinsAmounts(const CalculationRun& run) {
    const long double pis = run.get(F::ePIS_Saida);
    if (pis > 0)
        run.set(F::vPIS_Saida, run.get(F::VlCalculado2) / 100.0L * pis - run.get(F::vPIS_Entrada));
    const long double cofins = run.get(F::eCofins_Saida);
    if (cofins > 0)
        run.set(F::vCofins_Saida,
                run.get(F::VlCalculado2) / 100.0L * cofins - run.get(F::vCofins_Entrada));
}

void RateOfPrice(const CalculationRun& run, TaxFields tax) {
    const long double rate = run.get(tax.rate);
    if (rate > 0) run.set(tax.amount, rate / 100.0L * run.get(F::VlCalculado2));
}

namespace {

// No amount function follows this, so the amount has to be zeroed here or the previous
// calculation's value would remain.
void NoTax(const CalculationRun& run, TaxFields tax) {
    run.lockRate(tax.rate, 0);
    run.set(tax.amount, 0);
}

}  // namespace

void NoPisCofins(const CalculationRun& run) {
    NoTax(run, kExitPis);
    NoTax(run, kExitCofins);
}

void NoIRPJ(const CalculationRun& run) { NoTax(run, kIrpj); }
void NoCSLL(const CalculationRun& run) { NoTax(run, kCsll); }
void NoPrevidencia(const CalculationRun& run) { NoTax(run, kPrevidencia); }

}  // namespace precifix
