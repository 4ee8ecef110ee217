#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"
#include "ValdorRule.h"

namespace precifix {
namespace {

using F = NumberField;

// These stores never carry exit ICMS.
void ExitICMS(const CalculationRun& run) {
    run.lockRate(F::eICMS_Saida, 0);
    run.set(F::vICMS_Saida, 0);
}

// PIS and COFINS at the rates loaded with the product, but none on line-M
// tyres and tubes, lubricants and used bikes.
void ExitPisCofins(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    run.lock(F::ePIS_Saida);
    run.lock(F::eCofins_Saida);
    run.set(F::vPIS_Saida, 0);
    run.set(F::vCofins_Saida, 0);
    if ((p.filo == "M" && p.isTyreOrTube()) || p.isLubricant || p.isUsedBike) ClearPisCofins(run);
    PisCofinsAmounts(run);
}

void TibacunaIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, kIrpj, 1.8L, true); }

// CORVELO and TRAVONA set no IRPJ rate for a line-M tyre or tube that is also
// a lubricant: the field keeps what it held.
void CorveloIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, kIrpj, 1.8L, false); }

void ExitCSLL(const CalculationRun& run) { ValdorIncomeTax(run, kCsll, 1.2L, true); }

}  // namespace

const StoreRule CalcTibacuna = {PlainFactoryValue, ExitICMS, ExitPisCofins,
                                TibacunaIRPJ,      ExitCSLL, ValdorExitPrevidencia};

const StoreRule CalcCorvelo = {PlainFactoryValue, ExitICMS, ExitPisCofins,
                               CorveloIRPJ,       ExitCSLL, ValdorExitPrevidencia};

}  // namespace precifix
