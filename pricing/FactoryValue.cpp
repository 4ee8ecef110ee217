/*
 * Adds the order price and the entry amounts into eValorFabrica, from which the exit cost and the
 * branch value later start. The three variants differ in whether entry ICMS, PIS and Cofins count.
 */
#include "FactoryValue.h"

#include "CalculationRun.h"
#include "ProductAttributes.h"

namespace precifix {
namespace {

using F = NumberField;

}  // namespace

// An order of 100 with ICMS 12, PIS 1, Cofins 5 and nothing else gives 118, or 106 where the
// line-M exception leaves the ICMS out.
void ValdorFactoryValue(const CalculationRun& run) {
    run.set(F::eValorFabrica, run.get(F::ePedido) + run.get(F::vIPI_Entrada) +
                                  run.get(F::vPIS_Entrada) + run.get(F::vCofins_Entrada) +
                                  run.get(F::vSubstituicao) + run.get(F::vFrete));
    // The head store takes no ICMS credit on line-M tyres, tubes and lubricants.
    const ProductAttributes& p = run.product();
    if (!(p.filo == "M" && (p.isTyreOrTube() || p.isLubricant)))
        run.set(F::eValorFabrica, run.get(F::eValorFabrica) + run.get(F::vICMS_Entrada));
}

void SolimbagFactoryValue(const CalculationRun& run) {
    // Only origin 1 counts PIS and Cofins; other origins take the plain sum.
    if (run.product().origin != 1) {
        PlainFactoryValue(run);
        return;
    }
    run.set(F::eValorFabrica, run.get(F::ePedido) + run.get(F::vIPI_Entrada) +
                                  run.get(F::vICMS_Entrada) + run.get(F::vPIS_Entrada) +
                                  run.get(F::vCofins_Entrada) + run.get(F::vSubstituicao) +
                                  run.get(F::vFrete));
}

void PlainFactoryValue(const CalculationRun& run) {
    run.set(F::eValorFabrica, run.get(F::ePedido) + run.get(F::vIPI_Entrada) +
                                  run.get(F::vICMS_Entrada) + run.get(F::vSubstituicao) +
                                  run.get(F::vFrete));
}

}  // namespace precifix
