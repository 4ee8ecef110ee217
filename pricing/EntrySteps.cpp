/*
 * Computes the entry taxes and freight per unit and writes them back to the sheet values, where
 * later steps pick them up. The PIS/COFINS and freight bases include vIPI_Entrada and
 * vSubstituicao, and EntryICMS uses vIPI_Entrada and tests eSubstituicao, so EntryIPI and
 * EntrySubstitution have to run first. The IPI, substitution and ICMS steps settle the automatic
 * rate, put back a typed one, and then compute the amount.
 */
#include "EntrySteps.h"

#include "CalculationRun.h"
#include "EngineMemory.h"
#include "FieldReadError.h"
#include "ProductAttributes.h"

namespace precifix {
namespace {

using F = NumberField;

// Call it after the automatic settings and before the rate is read. A rate entered as 10 and left
// as 12 comes back as 12; left as 10, or not left yet, the automatic rate stands.
void RestoreTyped(const CalculationRun& run, NumberField field, const RememberedRate& rate) {
    if (rate.typed()) run.set(field, *rate.left);
}

}  // namespace

void EntryIPI(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    // Undoes a lock from an earlier run, perhaps for another product; only the exemption below
    // locks the field again.
    run.unlock(F::eIPI_Entrada);
    run.set(F::vIPI_Entrada, 0);
    if (p.isUsedBike || (p.isLubricant && (run.storeIs(u"TIBAÇUNA") || run.storeIs(u"SOLIMBAG") ||
                                           run.storeIs(u"ARUNDA"))))
        run.lockRate(F::eIPI_Entrada, 0);
    RestoreTyped(run, F::eIPI_Entrada, run.memory().ipiEntrada);
    const long double rate = run.get(F::eIPI_Entrada);
    if (rate > 0) run.set(F::vIPI_Entrada, run.get(F::eNF) * (rate / 100.0L));
}

void EntrySubstitution(const CalculationRun& run) {
    if (run.product().isUsedBike) run.set(F::eSubstituicao, 0);
    if (run.storeIs(u"KX-PIRAVA") && run.label().contains("BICICLETA") &&
        !run.product().isElectricBike)
        run.set(F::eSubstituicao, 0);
    RestoreTyped(run, F::eSubstituicao, run.memory().substituicao);
    const long double rate = run.get(F::eSubstituicao);
    // Writes 0 itself when there is no rate, so no amount from an earlier run survives.
    run.set(F::vSubstituicao, rate > 0 ? run.get(F::eNF) * (rate / 100.0L) : 0.0L);
}

void EntryPisCofins(const CalculationRun& run) {
    run.set(F::vPIS_Entrada, 0);
    run.set(F::vCofins_Entrada, 0);
    if (run.product().isUsedBike) {
        run.set(F::ePIS_Entrada, 0);
        run.set(F::eCofins_Entrada, 0);
    }
    // With eNF 100, IPI 10 and substitution 5 the base is 115, and a PIS rate of 2 gives 2.30.
    const double base = static_cast<double>((run.get(F::eNF) + run.get(F::vIPI_Entrada)) +
                                            run.get(F::vSubstituicao));
    const long double pis = run.get(F::ePIS_Entrada);
    if (pis > 0) run.set(F::vPIS_Entrada, pis / 100.0L * base);
    const long double cofins = run.get(F::eCofins_Entrada);
    if (cofins > 0) run.set(F::vCofins_Entrada, cofins / 100.0L * base);
}

void EntryFreight(const CalculationRun& run) {
    if (run.product().isUsedBike) run.set(F::eFrete, 0);
    // Freight is charged on the order price, not the invoice price. A value
    // that cannot be read costs the freight, not the whole run.
    try {
        const double base = static_cast<double>((run.get(F::ePedido) + run.get(F::vSubstituicao)) +
                                                run.get(F::vIPI_Entrada));
        run.set(F::vFrete, run.get(F::eFrete) / 100.0L * base);
    } catch (const FieldReadError&) {
        run.set(F::vFrete, 0);
    }
}

void EntryICMS(const CalculationRun& run) {
    const ProductAttributes& p = run.product();
    run.set(F::vICMS_Entrada, 0);
    // Replaces only a rate already above 0, so a product entered without ICMS stays without it.
    if (run.storeIs(u"VALDOR") && p.filo != "M" && !p.isLubricant && run.get(F::eICMS_Entrada) > 0)
        run.set(F::eICMS_Entrada, 3.5L);
    if (run.storeIs(u"SOLIMBAG") && p.isLubricant) run.set(F::eICMS_Entrada, 0);
    // Follows the store settings so that it also cancels the 3.5 above; only a typed rate can
    // still override it.
    if (p.isUsedBike || run.get(F::eSubstituicao) != 0) run.set(F::eICMS_Entrada, 0);
    RestoreTyped(run, F::eICMS_Entrada, run.memory().icmsEntrada);
    // Substitution is not part of this base, unlike that of PIS and COFINS.
    const double base = static_cast<double>(run.get(F::eNF) + run.get(F::vIPI_Entrada));
    const long double rate = run.get(F::eICMS_Entrada);
    if (rate > 0) run.set(F::vICMS_Entrada, rate / 100.0L * base);
}

}  // namespace precifix
