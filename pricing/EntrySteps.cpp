/*
 * Computes the entry amounts from the invoice or order price. A step clears or recomputes its
 * amount, applies the automatic rates for store and product, and multiplies the resulting rate by
 * its base. The order is binding: the IPI and substitution amounts enter the later bases, and the
 * ICMS step looks at the substitution rate. IPI, substitution and ICMS put a typed rate back just
 * before using it.
 */
#include "EntrySteps.h"

#include "CalculationRun.h"
#include "Control.h"
#include "EngineMemory.h"
#include "FieldLock.h"
#include "ProductAttributes.h"

namespace precifix {
namespace {

// Entered with 10 and left with 12, the field gets 12 again; left with 10, the automatic rate
// stands. A typed 0 counts too.
void RestoreTyped(const CalculationRun& run, const QString& field, const RememberedRate& rate) {
    if (rate.typed()) run.set(field, *rate.left);
}

}  // namespace

void EntryIPI(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    // The lock may remain from an earlier run, so it is lifted before this product's own
    // conditions decide.
    UnlockField(run.sheet.field("eIPI_Entrada"));
    run.set("vIPI_Entrada", 0);
    if (p.isUsedBike || (p.isLubricant && (run.storeIs(u"TIBAÇUNA") || run.storeIs(u"SOLIMBAG") ||
                                           run.storeIs(u"ARUNDA"))))
        run.lockRate("eIPI_Entrada", 0);
    // This comes after the lock, so a typed rate wins even in a field just locked at 0.
    RestoreTyped(run, "eIPI_Entrada", run.memory.ipiEntrada);
    const long double rate = run.get("eIPI_Entrada");
    if (rate > 0) run.set("vIPI_Entrada", run.get("eNF") * (rate / 100.0L));
}

void EntrySubstitution(const CalculationRun& run) {
    if (run.product.isUsedBike) run.set("eSubstituicao", 0);
    if (run.storeIs(u"KX-PIRAVA") && run.sheet.label().contains("BICICLETA") &&
        !run.product.isElectricBike)
        run.set("eSubstituicao", 0);
    RestoreTyped(run, "eSubstituicao", run.memory.substituicao);
    const long double rate = run.get("eSubstituicao");
    run.set("vSubstituicao", rate > 0 ? run.get("eNF") * (rate / 100.0L) : 0.0L);
}

void EntryPisCofins(const CalculationRun& run) {
    run.set("vPIS_Entrada", 0);
    run.set("vCofins_Entrada", 0);
    if (run.product.isUsedBike) {
        run.set("ePIS_Entrada", 0);
        run.set("eCofins_Entrada", 0);
    }
    // With eNF 100, IPI 10 and substitution 20 the base is 130, and a PIS rate of 2 gives 2.6. The
    // sum is narrowed to double before the rate is applied.
    const double base =
        static_cast<double>((run.get("eNF") + run.get("vIPI_Entrada")) + run.get("vSubstituicao"));
    const long double pis = run.get("ePIS_Entrada");
    if (pis > 0) run.set("vPIS_Entrada", pis / 100.0L * base);
    const long double cofins = run.get("eCofins_Entrada");
    if (cofins > 0) run.set("vCofins_Entrada", cofins / 100.0L * base);
}

void EntryFreight(const CalculationRun& run) {
    if (run.product.isUsedBike) run.set("eFrete", 0);
    // Freight is charged on the order price, not the invoice price. A value
    // that cannot be read costs the freight, not the whole run.
    try {
        const double base = static_cast<double>((run.get("ePedido") + run.get("vSubstituicao")) +
                                                run.get("vIPI_Entrada"));
        run.set("vFrete", run.get("eFrete") / 100.0L * base);
    } catch (const FieldReadError&) {
        run.set("vFrete", 0);
    }
}

void EntryICMS(const CalculationRun& run) {
    const ProductAttributes& p = run.product;
    run.set("vICMS_Entrada", 0);
    // A rate of 0 is not raised to 3.5, since only a positive one is replaced.
    if (run.storeIs(u"VALDOR") && p.filo != "M" && !p.isLubricant && run.get("eICMS_Entrada") > 0)
        run.set("eICMS_Entrada", 3.5L);
    if (run.storeIs(u"SOLIMBAG") && p.isLubricant) run.set("eICMS_Entrada", 0);
    // The substitution rate is read as EntrySubstitution left it, typed value included. A typed
    // ICMS rate still returns on the next line.
    if (p.isUsedBike || run.get("eSubstituicao") != 0) run.set("eICMS_Entrada", 0);
    RestoreTyped(run, "eICMS_Entrada", run.memory.icmsEntrada);
    const double base = static_cast<double>(run.get("eNF") + run.get("vIPI_Entrada"));
    const long double rate = run.get("eICMS_Entrada");
    if (rate > 0) run.set("vICMS_Entrada", rate / 100.0L * base);
}

}  // namespace precifix
