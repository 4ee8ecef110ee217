/*
 * Works out the exit figures from the 30-day price in VlCalculado2, each step handing its result
 * on through the sheet's fields. CatShare must come before ApplyCatShare, which scales the tax
 * amounts once they are set; ExitCost and BranchValue then add them up, and ProfitMargin needs the
 * finished cost.
 */
#include "SharedExitSteps.h"

#include "CalculationRun.h"
#include "ExpenseRates.h"
#include "Margin.h"
#include "ProductAttributes.h"
#include "StepFailure.h"

namespace precifix {
namespace {

using F = NumberField;

}  // namespace

void CatShare(const CalculationRun& run) {
    run.lockRate(F::eCAT, 100);
    if (!run.storeIs(u"ARUNDA")) return;
    run.set(F::eCAT, 50);
    const long double nf = run.get(F::eNF);
    if (run.get(F::ePedido) != nf) {
        // An eNF of 50 at a price of 200 gives 50 * 1.4 / 200, a share of 35; at a price of 60 the
        // share would pass 100 and is capped.
        run.set(F::eCAT, (nf * 1.4L / CheckedDivisor(run.get(F::VlCalculado2))) * 100.0L);
        if (run.get(F::eCAT) > 100) run.set(F::eCAT, 100);
    }
}

void ExitIPI(const CalculationRun& run) {
    run.lockRate(F::eIPI_Saida, 0);
    run.set(F::vIPI_Saida, 0);
    if (!run.storeIs(u"ARUNDA") || run.product().origin != 1) return;
    const long double rate = run.product().ipiSaida / 2.0L;
    run.set(F::eIPI_Saida, rate);
    if (rate > 0) {
        run.set(F::vIPI_Saida, run.get(F::VlCalculado2) * (rate / 100.0L));
        // The entry IPI comes off the exit amount, which can go negative: 10 less 12 leaves -2.
        run.set(F::vIPI_Saida, run.get(F::vIPI_Saida) - run.get(F::vIPI_Entrada));
    }
}

void ExitExpenses(const CalculationRun& run) {
    run.lock(F::eDespesas);
    run.set(F::vDespesas, 0);
    if (const std::optional<long double> rate =
            SheetExpenseRate(run.code(), run.product(), run.label()))
        run.set(F::eDespesas, *rate);
    // Read back from the field, so a code without a rate of its own is charged at the percentage
    // already there.
    const long double rate = run.get(F::eDespesas);
    if (rate > 0) run.set(F::vDespesas, run.get(F::VlCalculado2) * (rate / 100.0L));
}

void ApplyCatShare(const CalculationRun& run) {
    const long double cat = run.get(F::eCAT);
    if (cat >= 100) return;
    const double factor = static_cast<double>(cat / 100.0L);
    // Only ARUNDA's ICMS is scaled here; its amount already took the share once.
    const bool icms = run.storeIs(u"ARUNDA");
    for (const NumberField amount : {F::vIPI_Saida, F::vICMS_Saida, F::vPIS_Saida, F::vCofins_Saida,
                                     F::vCSLL, F::vIRPJ, F::vPrevidencia}) {
        if (amount == F::vICMS_Saida && !icms) continue;
        // A negative amount, such as an IPI credit, stays whole; at a share of 35 a tax of 20
        // becomes 7.
        const long double v = run.get(amount);
        if (v > 0) run.set(amount, v * factor);
    }
}

void ExitCost(const CalculationRun& run) {
    run.lock(F::eCusto);
    run.set(F::eCusto, run.get(F::eValorFabrica) + run.get(F::vDespesas) +
                           run.get(F::vPrevidencia) + run.get(F::vIRPJ) + run.get(F::vCSLL) +
                           run.get(F::vIPI_Saida) + run.get(F::vICMS_Saida) +
                           run.get(F::vPIS_Saida) + run.get(F::vCofins_Saida));
}

void BranchValue(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    run.lock(F::eFilial);
    long double icms = run.get(F::vICMS_Saida);
    if (run.storeIs(u"SOLIMBAG") && p.filo == "M" && p.origin == 1) icms = 0;
    // Half of the exit taxes, and no expenses, go with a transfer.
    const double taxes = static_cast<double>(
        ((run.get(F::vIPI_Saida) + run.get(F::vPIS_Saida)) + run.get(F::vCofins_Saida)) + icms +
        run.get(F::vPrevidencia) + run.get(F::vCSLL) + run.get(F::vIRPJ));
    // A factory value of 100 with taxes of 30 gives 115.
    run.set(F::eFilial, run.get(F::eValorFabrica) + taxes / 2.0L);
}

void ProfitMargin(const CalculationRun& run) {
    run.lock(F::eLucro);
    // A zero price ends the run here, so the margin and its colour keep their earlier values.
    const long double price = CheckedDivisor(run.get(F::VlCalculado2));
    run.set(F::eLucro, MarginOf(price, run.get(F::eCusto)));
    run.marks.marginColour = MarginColour(run.get(F::eLucro));
}

}  // namespace precifix
