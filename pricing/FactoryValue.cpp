/*
 * Adds the entry amounts to the order price, so the entry steps must have run before. The three
 * variants differ in which taxes join the sum: PIS and COFINS count for VALDOR and for SOLIMBAG
 * goods of origin 1, while the plain sum leaves them out.
 */
#include "FactoryValue.h"

#include "CalculationRun.h"
#include "ProductAttributes.h"

namespace precifix {

void ValdorFactoryValue(const CalculationRun& run) {
    run.set("eValorFabrica", run.get("ePedido") + run.get("vIPI_Entrada") +
                                 run.get("vPIS_Entrada") + run.get("vCofins_Entrada") +
                                 run.get("vSubstituicao") + run.get("vFrete"));
    // The head store takes no ICMS credit on line-M tyres, tubes and lubricants.
    const ProductAttributes& p = run.product;
    // Both parts must hold to drop the ICMS. With order 100, IPI 10, PIS 2, COFINS 8 and ICMS 12,
    // the usual result is 132 and the excepted one 120.
    if (!(p.filo == "M" && (p.isTyreOrTube() || p.isLubricant)))
        run.set("eValorFabrica", run.get("eValorFabrica") + run.get("vICMS_Entrada"));
}

void SolimbagFactoryValue(const CalculationRun& run) {
    if (run.product.origin != 1) {
        PlainFactoryValue(run);
        return;
    }
    run.set("eValorFabrica", run.get("ePedido") + run.get("vIPI_Entrada") +
                                 run.get("vICMS_Entrada") + run.get("vPIS_Entrada") +
                                 run.get("vCofins_Entrada") + run.get("vSubstituicao") +
                                 run.get("vFrete"));
}

// The figures of the VALDOR example give 100 + 10 + 12 = 122 here.
void PlainFactoryValue(const CalculationRun& run) {
    run.set("eValorFabrica", run.get("ePedido") + run.get("vIPI_Entrada") +
                                 run.get("vICMS_Entrada") + run.get("vSubstituicao") +
                                 run.get("vFrete"));
}

}  // namespace precifix
