/*
 * Holds the shared building blocks of the stores' exit-tax steps. Rates and amounts pass from one
 * block to the next through the sheet's fields, not through return values. The amount functions
 * write nothing when the rate is 0 or less, so the caller has to clear the amount first or the
 * previous run's figure stays.
 */
#include "ExitTaxes.h"

#include "CalculationRun.h"
#include "ProductAttributes.h"

namespace precifix {

void LockPisCofins(const CalculationRun& run, long double pis, long double cofins) {
    run.lockRate("ePIS_Saida", pis);
    run.lockRate("eCofins_Saida", cofins);
}

void ClearPisCofins(const CalculationRun& run) {
    run.set("ePIS_Saida", 0);
    run.set("eCofins_Saida", 0);
}

// Rate 10.7 at a price of 200 gives 21.4. The exemption has to come between writing the rate and
// computing the amount, because IcmsWithoutCredit reads the rate back from the field.
void StoreIcms(const CalculationRun& run, long double rate) {
    run.lockRate("eICMS_Saida", rate);
    run.set("vICMS_Saida", 0);
    if (run.product.isUsedBike || run.get("eSubstituicao") != 0) run.set("eICMS_Saida", 0);
    IcmsWithoutCredit(run);
}

// Rate 18 at a price of 200 with an entry ICMS of 10 gives 36 - 10 = 26. A credit larger than the
// tax makes the amount negative.
void IcmsWithCredit(const CalculationRun& run) {
    const long double rate = run.get("eICMS_Saida");
    if (rate > 0)
        run.set("vICMS_Saida",
                rate * (run.get("VlCalculado2") / 100.0L) - run.get("vICMS_Entrada"));
}

// The CAT percentage reduces the taxed price but not the credit: with eCAT 60 the same figures
// give 21.6 - 10 = 11.6.
void IcmsWithCreditAndCat(const CalculationRun& run) {
    const long double rate = run.get("eICMS_Saida");
    if (rate > 0)
        run.set("vICMS_Saida",
                (run.get("eCAT") / 100.0L) * run.get("VlCalculado2") * (rate / 100.0L) -
                    run.get("vICMS_Entrada"));
}

void IcmsWithoutCredit(const CalculationRun& run) {
    const long double rate = run.get("eICMS_Saida");
    if (rate > 0) run.set("vICMS_Saida", run.get("VlCalculado2") / 100.0L * rate);
}

// The two taxes are tested separately, so one can be exempt while the other is charged. An exempt
// one gives no credit for its entry amount.
void PisCofinsAmounts(const CalculationRun& run) {
    const long double pis = run.get("ePIS_Saida");
    if (pis > 0)
        run.set("vPIS_Saida", run.get("VlCalculado2") / 100.0L * pis - run.get("vPIS_Entrada"));
    const long double cofins = run.get("eCofins_Saida");
    if (cofins > 0)
        run.set("vCofins_Saida",
                run.get("VlCalculado2") / 100.0L * cofins - run.get("vCofins_Entrada"));
}

void RateOfPrice(const CalculationRun& run, const QString& rateField, const QString& amountField) {
    const long double rate = run.get(rateField);
    if (rate > 0) run.set(amountField, rate / 100.0L * run.get("VlCalculado2"));
}

namespace {

// The amount is cleared as well as the rate, so nothing remains from a run under another store's
// rule.
void NoTax(const CalculationRun& run, const QString& rateField, const QString& amountField) {
    run.lockRate(rateField, 0);
    run.set(amountField, 0);
}

}  // namespace

void NoPisCofins(const CalculationRun& run) {
    NoTax(run, "ePIS_Saida", "vPIS_Saida");
    NoTax(run, "eCofins_Saida", "vCofins_Saida");
}

void NoIRPJ(const CalculationRun& run) { NoTax(run, "eIRPJ", "vIRPJ"); }
void NoCSLL(const CalculationRun& run) { NoTax(run, "eCSLL", "vCSLL"); }
void NoPrevidencia(const CalculationRun& run) { NoTax(run, "ePREVIDENCIA", "vPrevidencia"); }

}  // namespace precifix
