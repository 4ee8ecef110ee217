/*
 * Defines the exit-tax steps of one store rule and bundles them with shared ones in CalcArunda.
 * Each step here locks the rate field, zeroes the amount, lets product exceptions replace the
 * rate, and only then calls a shared function that reads the final rate back from the field.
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
    run.lockRate(F::eICMS_Saida, 19);
    run.set(F::vICMS_Saida, 0);
    // These exceptions must precede the amount call: with the rate at 0 it writes nothing and the
    // 0 above stands.
    if (p.cstIcms == "60") run.set(F::eICMS_Saida, 0);
    if (p.isUsedBike || run.get(F::eSubstituicao) != 0) run.set(F::eICMS_Saida, 0);
    IcmsWithCreditAndCat(run);
}

// Products of tax situation "00" pay the higher presumed-profit rates.
void SimpleTax(const CalculationRun& run, TaxFields tax, long double rate, long double rate00) {
    run.lockRate(tax.rate, rate);
    run.set(tax.amount, 0);
    if (run.product().cstIcms == "00") run.set(tax.rate, rate00);
    // Tested last, so a used bike pays nothing even in situation "00". Otherwise a price of 1000
    // at 0.5 gives 5.00, and at 0.54 gives 5.40.
    if (run.product().isUsedBike) run.set(tax.rate, 0);
    RateOfPrice(run, tax);
}

void ExitIRPJ(const CalculationRun& run) { SimpleTax(run, kIrpj, 0.5L, 0.54L); }

void ExitCSLL(const CalculationRun& run) { SimpleTax(run, kCsll, 0.5L, 0.54L); }

void ExitPrevidencia(const CalculationRun& run) { SimpleTax(run, kPrevidencia, 4.1L, 4.6L); }

}  // namespace

// PIS and COFINS come out as VALDOR's.
const StoreRule CalcArunda = {PlainFactoryValue, ExitICMS, ValdorExitPisCofins,
                              ExitIRPJ,          ExitCSLL, ExitPrevidencia};

}  // namespace precifix
