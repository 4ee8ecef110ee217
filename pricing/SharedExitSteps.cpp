/*
 * Works out the exit side that the stores have in common: the CAT share, exit IPI, expenses, cost,
 * branch value and margin. The steps hand values on through sheet fields, so each one depends on
 * what earlier steps wrote. The tax amounts must stand before ApplyCatShare scales them, and
 * ExitCost and BranchValue then sum the scaled amounts. ProfitMargin comes last because it needs
 * eCusto.
 */
#include "SharedExitSteps.h"

#include "CalculationRun.h"
#include "Margin.h"
#include "ProductAttributes.h"
#include "StepFailure.h"

#include <QStringList>

namespace precifix {
namespace {

// Both limits are inclusive, so 9999999 and codes under 1000000 match no range and ExitExpenses
// goes on with the rate the field holds.
struct ExpenseRange {
    qint64 from, to;
    long double accessory, other, tube;
};

// Expense percentages by product code range: accessories carry more.
const ExpenseRange kExpenseRanges[] = {
    {1000000, 4999999, 17, 15, 15}, {5000000, 5999999, 13, 10, 10}, {6000000, 6999999, 14, 12, 12},
    {7000000, 7999999, 15, 13, 13}, {8000000, 8999999, 15, 13, 13}, {9000000, 9999998, 17, 15, 14},
};

}  // namespace

void CatShare(const CalculationRun& run) {
    run.lockRate("eCAT", 100);
    if (!run.storeIs(u"ARUNDA")) return;
    run.set("eCAT", 50);
    const long double nf = run.get("eNF");
    if (run.get("ePedido") != nf) {
        // With eNF 60 and a price of 120 the share is 60 * 1.4 / 120 * 100 = 70; with eNF 100 it
        // would pass 116 and is cut to 100. When eNF equals ePedido the 50 stays.
        run.set("eCAT", (nf * 1.4L / CheckedDivisor(run.get("VlCalculado2"))) * 100.0L);
        if (run.get("eCAT") > 100) run.set("eCAT", 100);
    }
}

void ExitIPI(const CalculationRun& run) {
    run.lockRate("eIPI_Saida", 0);
    run.set("vIPI_Saida", 0);
    if (!run.storeIs(u"ARUNDA") || run.product.origin != 1) return;
    // Half the product's rate applies: 10 gives 5 percent, which on a price of 200 is 10, less the
    // entry IPI. An entry IPI above that makes the amount negative, and ApplyCatShare then leaves
    // it unscaled.
    const long double rate = run.product.ipiSaida / 2.0L;
    run.set("eIPI_Saida", rate);
    if (rate > 0) {
        run.set("vIPI_Saida", run.get("VlCalculado2") * (rate / 100.0L));
        run.set("vIPI_Saida", run.get("vIPI_Saida") - run.get("vIPI_Entrada"));
    }
}

void ExitExpenses(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    run.lock("eDespesas");
    run.set("vDespesas", 0);
    const QString label = run.sheet.label();
    const bool accessory = !p.isTyre && label.left(4) != "OLEO" && label.left(9) != "BICICLETA";
    const qint64 code = run.sheet.code();
    for (const ExpenseRange& r : kExpenseRanges) {
        if (code < r.from || code > r.to) continue;
        // Later lines win: the used-bike 10 replaces the range's rate in the first range, and the
        // tube rate replaces both.
        run.set("eDespesas", accessory ? r.accessory : r.other);
        if (r.from == 1000000 && p.isUsedBike) run.set("eDespesas", 10);
        if (p.isTube) run.set("eDespesas", r.tube);
    }
    const long double rate = run.get("eDespesas");
    if (rate > 0) run.set("vDespesas", run.get("VlCalculado2") * (rate / 100.0L));
}

void ApplyCatShare(const CalculationRun& run) {
    const long double cat = run.get("eCAT");
    if (cat >= 100) return;
    const double factor = static_cast<double>(cat / 100.0L);
    // Only ARUNDA's ICMS is scaled here; its amount already took the share once.
    QStringList amounts{"vIPI_Saida", "vICMS_Saida", "vPIS_Saida",  "vCofins_Saida",
                        "vCSLL",      "vIRPJ",       "vPrevidencia"};
    if (!run.storeIs(u"ARUNDA")) amounts.removeOne("vICMS_Saida");
    for (const QString& amount : amounts) {
        // Zero and negative amounts stay as they are. With a CAT of 70, an amount of 10 becomes 7.
        const long double v = run.get(amount);
        if (v > 0) run.set(amount, v * factor);
    }
}

void ExitCost(const CalculationRun& run) {
    run.lock("eCusto");
    run.set("eCusto", run.get("eValorFabrica") + run.get("vDespesas") + run.get("vPrevidencia") +
                          run.get("vIRPJ") + run.get("vCSLL") + run.get("vIPI_Saida") +
                          run.get("vICMS_Saida") + run.get("vPIS_Saida") +
                          run.get("vCofins_Saida"));
}

void BranchValue(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    run.lock("eFilial");
    long double icms = run.get("vICMS_Saida");
    // For this case the ICMS is left out of the branch value only; eCusto still holds it.
    if (run.storeIs(u"SOLIMBAG") && p.filo == "M" && p.origin == 1) icms = 0;
    // Half of the exit taxes, and no expenses, go with a transfer.
    const double taxes = static_cast<double>(
        ((run.get("vIPI_Saida") + run.get("vPIS_Saida")) + run.get("vCofins_Saida")) + icms +
        run.get("vPrevidencia") + run.get("vCSLL") + run.get("vIRPJ"));
    // A factory value of 100 with taxes of 20 gives 110.
    run.set("eFilial", run.get("eValorFabrica") + taxes / 2.0L);
}

void ProfitMargin(const CalculationRun& run) {
    run.lock("eLucro");
    // A zero price throws here, before eLucro is written.
    const long double price = CheckedDivisor(run.get("VlCalculado2"));
    run.set("eLucro", MarginOf(price, run.get("eCusto")));
    // The colour follows the margin as rounded by the field, not the unrounded result.
    run.sheet.field("eLucro").setFontColor(MarginColour(run.get("eLucro")));
}

}  // namespace precifix
