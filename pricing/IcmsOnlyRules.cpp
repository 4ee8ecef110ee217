#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"

// Stores that pay ICMS on the price and no other exit tax.

namespace precifix {
namespace {

using F = NumberField;

// RUVEX leaves its ICMS field editable, but any typed rate gives way to 9.
void RuvexICMS(const CalculationRun& run) {
    run.set(F::eICMS_Saida, 9);
    run.set(F::vICMS_Saida, 0);
    if (run.product().isUsedBike || run.get(F::eSubstituicao) != 0) run.set(F::eICMS_Saida, 0);
    IcmsWithoutCredit(run);
}

void KxSolimbaICMS(const CalculationRun& run) { StoreIcms(run, 10.7L); }

// Here only a positive substitution rate clears the ICMS rate.
void KxICMS(const CalculationRun& run) {
    run.lock(F::eICMS_Saida);
    run.set(F::vICMS_Saida, 0);
    run.set(F::eICMS_Saida, 10.7L);
    if (run.storeIs(u"KXM-1")) run.set(F::eICMS_Saida, 9.5L);
    if (run.product().isUsedBike || run.get(F::eSubstituicao) > 0) run.set(F::eICMS_Saida, 0);
    const long double rate = run.get(F::eICMS_Saida);
    if (rate > 0) run.set(F::vICMS_Saida, rate * (run.get(F::VlCalculado2) / 100.0L));
}

}  // namespace

const StoreRule CalcRuvex = {PlainFactoryValue, RuvexICMS, NoPisCofins, NoIRPJ, NoCSLL,
                             NoPrevidencia};

const StoreRule CalcKxSolimba = {PlainFactoryValue, KxSolimbaICMS, NoPisCofins, NoIRPJ, NoCSLL,
                                 NoPrevidencia};

const StoreRule CalcKx = {PlainFactoryValue, KxICMS, NoPisCofins, NoIRPJ, NoCSLL, NoPrevidencia};

}  // namespace precifix
