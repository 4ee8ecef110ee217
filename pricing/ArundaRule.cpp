/*
 * Supplies the ARUNDA store's steps as one StoreRule. Each exit-tax step here first locks and
 * writes the standard rate, then lets exemptions overwrite it, and only then computes the amount
 * from the rate left in the field. The order matters because the last write to a rate field wins.
 */
#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"
#include "ValdorRule.h"

namespace precifix {
namespace {

// At a price of 100, an eCAT of 50 and an entry ICMS of 4, rate 19 gives 0.5 * 100 * 0.19 - 4 =
// 5.5. A cleared rate leaves the amount at 0 and takes no credit.
void ExitICMS(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    run.lockRate("eICMS_Saida", 19);
    run.set("vICMS_Saida", 0);
    if (p.cstIcms == "60") run.set("eICMS_Saida", 0);
    if (p.isUsedBike || run.get("eSubstituicao") != 0) run.set("eICMS_Saida", 0);
    IcmsWithCreditAndCat(run);
}

// Products of tax situation "00" pay the higher presumed-profit rates.
void SimpleTax(const CalculationRun& run, const QString& rateField, const QString& amountField,
               long double rate, long double rate00) {
    run.lockRate(rateField, rate);
    run.set(amountField, 0);
    if (run.product.cstIcms == "00") run.set(rateField, rate00);
    if (run.product.isUsedBike) run.set(rateField, 0);
    RateOfPrice(run, rateField, amountField);
}

void ExitIRPJ(const CalculationRun& run) { SimpleTax(run, "eIRPJ", "vIRPJ", 0.5L, 0.54L); }

void ExitCSLL(const CalculationRun& run) { SimpleTax(run, "eCSLL", "vCSLL", 0.5L, 0.54L); }

void ExitPrevidencia(const CalculationRun& run) {
    SimpleTax(run, "ePREVIDENCIA", "vPrevidencia", 4.1L, 4.6L);
}

}  // namespace

// PIS and COFINS come out as VALDOR's.
const StoreRule CalcArunda = {PlainFactoryValue, ExitICMS, ValdorExitPisCofins,
                              ExitIRPJ,          ExitCSLL, ExitPrevidencia};

}  // namespace precifix
