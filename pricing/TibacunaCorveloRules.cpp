#include "CalculationRun.h"
#include "ExitTaxes.h"
#include "FactoryValue.h"
#include "ProductAttributes.h"
#include "StoreRule.h"
#include "ValdorRule.h"

namespace precifix {
namespace {

// These stores never carry exit ICMS.
void ExitICMS(const CalculationRun& run) {
    run.lockRate("eICMS_Saida", 0);
    run.set("vICMS_Saida", 0);
}

// PIS and COFINS at the rates loaded with the product, but none on line-M
// tyres and tubes, lubricants and used bikes.
void ExitPisCofins(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    run.lock("ePIS_Saida");
    run.lock("eCofins_Saida");
    run.set("vPIS_Saida", 0);
    run.set("vCofins_Saida", 0);
    if ((p.filo == "M" && p.isTyreOrTube()) || p.isLubricant || p.isUsedBike) ClearPisCofins(run);
    PisCofinsAmounts(run);
}

void TibacunaIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, "eIRPJ", "vIRPJ", 1.8L, true); }

// CORVELO and TRAVONA set no IRPJ rate for a line-M tyre or tube that is also
// a lubricant: the field keeps what it held.
void CorveloIRPJ(const CalculationRun& run) { ValdorIncomeTax(run, "eIRPJ", "vIRPJ", 1.8L, false); }

void ExitCSLL(const CalculationRun& run) { ValdorIncomeTax(run, "eCSLL", "vCSLL", 1.2L, true); }

}  // namespace

const StoreRule CalcTibacuna = {PlainFactoryValue, ExitICMS, ExitPisCofins,
                                TibacunaIRPJ,      ExitCSLL, ValdorExitPrevidencia};

const StoreRule CalcCorvelo = {PlainFactoryValue, ExitICMS, ExitPisCofins,
                               CorveloIRPJ,       ExitCSLL, ValdorExitPrevidencia};

}  // namespace precifix
