/*
 * Gives the lines of an automatic run two interchangeable sets of writes. Store passes each call
 * to the functions that write on the window's connection, while DryRun leaves the plain writes
 * empty but still computes the answers the caller acts on: the save's refusal and the rule's
 * prices. Both hold a reference to the window, so it must outlive them.
 */
#include "LineWrites.h"

#include "ProductUpdates.h"
#include "PromotionFlags.h"
#include "TableRows.h"
#include "UPrecifix.h"

namespace precifix {
namespace {

class Store final : public LineWrites {
public:
    explicit Store(TFormPrincipal& window) : window_(window), db_(window.AIBOrvek()) {}

    void SetFlagsFromList(qint64 code, const QString& flag1, const QString& flag2,
                          const QString& flag3, const QString& flagAbc) override {
        // The qualified name is needed: inside the class the member hides the free function of the
        // same name.
        precifix::SetFlagsFromList(db_, code, flag1, flag2, flag3, flagAbc);
    }
    void DeleteTableRow(qint64 code) override { precifix::DeleteTableRow(db_, code); }
    void SetAllQuantities(qint64 code, qint64 quantity) override {
        precifix::SetAllQuantities(db_, code, quantity);
    }
    SaveRefusal SaveCalculation() override { return window_.saving().SaveCalculation(); }
    std::optional<SixPrices> ApplyPriceRule(qint64 code, double x) override {
        // The store is read from eLojas at each call, so a change of selection takes effect on the
        // next call.
        return precifix::ApplyPriceRule(db_, code, x, window_.form()["eLojas"].text());
    }
    void UpdateSixPrices(qint64 code, const SixPrices& prices) override {
        precifix::UpdateSixPrices(db_, code, prices);
    }
    void MarkBatchRow(qint64 code, qint64 referenceCode) override {
        precifix::MarkBatchRow(db_, code, referenceCode);
    }

private:
    TFormPrincipal& window_;
    db::Database& db_;
};

class DryRun final : public LineWrites {
public:
    explicit DryRun(TFormPrincipal& window) : window_(window) {}

    void SetFlagsFromList(qint64, const QString&, const QString&, const QString&,
                          const QString&) override {}
    void DeleteTableRow(qint64) override {}
    void SetAllQuantities(qint64, qint64) override {}
    SaveRefusal SaveCalculation() override {
        // Rights are taken at call time, since the window reads them again on every activation.
        const UserRights& rights = window_.rights();
        return SaveRefusalOf(window_.form(), rights.mayCalculatePromotionalTables,
                             rights.maySaveNegativeProfit);
    }
    std::optional<SixPrices> ApplyPriceRule(qint64 code, double x) override {
        return PriceRulePrices(code, x, window_.form()["eLojas"].text());
    }
    void UpdateSixPrices(qint64, const SixPrices&) override {}
    void MarkBatchRow(qint64, qint64) override {}

private:
    TFormPrincipal& window_;
};

}  // namespace

std::unique_ptr<LineWrites> StoreWrites(TFormPrincipal& window) {
    return std::make_unique<Store>(window);
}

std::unique_ptr<LineWrites> DryRunWrites(TFormPrincipal& window) {
    return std::make_unique<DryRun>(window);
}

}  // namespace precifix
