/*
 * Gives a batch run one interface for its writes, with two implementations. Store passes each call
 * to the database functions or to the product cycle. DryRun answers as those writes would, from
 * count queries and from its own memory of earlier calls, so that later lines of the run see what
 * earlier ones would have changed. Both work on the window's current sheet, product and fields, so
 * a product must be loaded before the calls that use them.
 */
#include "LineWrites.h"

#include "Form.h"
#include "ProductAttributes.h"
#include "ProductCycle.h"
#include "ProductUpdates.h"
#include "PromotionFlags.h"
#include "RunWindow.h"
#include "SheetControls.h"
#include "TableRows.h"

#include <map>
#include <optional>

namespace precifix {
namespace {

class Store final : public LineWrites {
public:
    explicit Store(const RunWindow& window) : window_(window), db_(window.batch.database) {}

    // Runs the writes of the callback as one database transaction.
    void together(const std::function<void()>& writes) override { db_.inTransaction(writes); }
    void SetFlagsFromList(qint64 code, const QString& flag1, const QString& flag2,
                          const QString& flag3, const QString& flagAbc) override {
        // The qualified name is needed here and in the calls below: the method of the same name
        // hides the free function.
        precifix::SetFlagsFromList(db_, code, flag1, flag2, flag3, flagAbc);
    }
    qint64 DeleteTableRow(qint64 code) override { return precifix::DeleteTableRow(db_, code); }
    qint64 SetAllQuantities(qint64 code, qint64 quantity) override {
        return precifix::SetAllQuantities(db_, code, quantity);
    }
    SaveRefusal SaveCalculation() override { return window_.cycle.Save().refusal; }
    std::optional<SixPrices> ApplyPriceRule(qint64 code, double x) override {
        // The store is read from the window at each call, not kept from construction.
        return precifix::ApplyPriceRule(db_, code, x, window_.fields.store());
    }
    qint64 UpdateSixPrices(qint64 code, const SixPrices& prices) override {
        return precifix::UpdateSixPrices(db_, code, prices);
    }
    void MarkBatchRow(qint64 code, qint64 referenceCode) override {
        precifix::MarkBatchRow(db_, code, referenceCode);
    }

private:
    // Held by reference, so the window and its database must outlive this object.
    const RunWindow& window_;
    db::Database& db_;
};

class DryRun final : public LineWrites {
public:
    explicit DryRun(const RunWindow& window) : window_(window), db_(window.batch.database) {}

    // No transaction is needed, as the calls inside change nothing but this object's memory.
    void together(const std::function<void()>& writes) override { writes(); }
    void SetFlagsFromList(qint64 code, const QString& flag1, const QString& flag2,
                          const QString& flag3, const QString& flagAbc) override {
        Flags& family = flags_[code];
        const QString* given[] = {&flag1, &flag2, &flag3};
        // An empty flag leaves what an earlier line gave the family. Text that is no number
        // becomes 0, as toInt gives it.
        for (int i = 0; i < 3; ++i)
            if (!given[i]->isEmpty()) family.numbers[i] = given[i]->toInt();
        // "-" stands for no change, which the import puts in the list for a blank ABC cell.
        if (flagAbc != u"-") family.abc = flagAbc;
    }
    qint64 DeleteTableRow(qint64 code) override {
        const auto marked = tableRows_.find(code);
        // What the run has done to the row so far outranks the database. After MarkBatchRow the
        // answer is 1, and a second removal gives 0; a code not touched yet is counted in the
        // table.
        const qint64 removed =
            marked != tableRows_.end()
                ? qint64(marked->second)
                : db_.query("Select count(*) as n From Tabela Where Codigo = :Codigo",
                            {{"Codigo", code}})
                      .value("n")
                      .toInt64();
        tableRows_[code] = false;
        return removed;
    }
    qint64 SetAllQuantities(qint64 code, qint64) override { return products(code); }
    SaveRefusal SaveCalculation() override {
        // Gives the refusal for the sheet as it stands, without going through the cycle's Save.
        return SaveRefusalOf(window_.sheet, window_.saveRights());
    }
    std::optional<SixPrices> ApplyPriceRule(qint64 code, double x) override {
        const std::optional<SixPrices> prices = PriceRulePrices(code, x, window_.fields.store());
        // Prices count as applied only when the rule gives them and the product exists. The rule
        // goes first, so a code without rule prices costs no query.
        if (!prices || products(code) == 0) return std::nullopt;
        return prices;
    }
    qint64 UpdateSixPrices(qint64 code, const SixPrices&) override { return products(code); }
    void MarkBatchRow(qint64 code, qint64) override { tableRows_[code] = true; }

    // Lays the remembered flags over the product just loaded, because the database still holds the
    // old ones. It must run after the load and before the flags are used. The lookup goes by
    // reference code, so one member's flags reach the whole family.
    void productLoaded() override {
        ProductAttributes& product = window_.product;
        const auto family = flags_.find(product.referenceCode);
        if (family == flags_.end()) return;
        // As the load fills them from n_promocao.
        int* loaded[] = {&product.flag1, &product.flag2, &product.flag3};
        // A flag that no line gave keeps its loaded value.
        for (int i = 0; i < 3; ++i)
            if (family->second.numbers[i]) *loaded[i] = *family->second.numbers[i];
        if (family->second.abc) product.flagAbc = *family->second.abc;
        const SheetControls& f = window_.fields;
        // The fields and the lock are brought up to date after the product, so that the window
        // agrees with the flags laid over it.
        f[NumberField::ePromoNumerica].setNumber(product.flag2);
        f[NumberField::ePromoComissao].setNumber(product.flag1);
        window_.applyPromotionLock();
    }

private:
    // The products of that code in the store, as an update would find them.
    qint64 products(qint64 code) {
        return db_
            .query("Select count(*) as n From Produtos Where Codigo = :Codigo", {{"Codigo", code}})
            .value("n")
            .toInt64();
    }

    // The flags the run would have written for a family.
    struct Flags {
        // Unset means that no line gave the flag, which differs from a given 0.
        std::optional<int> numbers[3];
        std::optional<QString> abc;
    };

    const RunWindow& window_;
    db::Database& db_;
    // Keyed by the code passed to SetFlagsFromList, which must be the family's reference code for
    // productLoaded to find it.
    std::map<qint64, Flags> flags_;
    // Table rows the run would have marked (true) or removed (false).
    std::map<qint64, bool> tableRows_;
};

}  // namespace

// The result refers to the window and must not outlive it.
std::unique_ptr<LineWrites> StoreWrites(const RunWindow& window) {
    return std::make_unique<Store>(window);
}

// Use one object for the whole run: a new one starts with no memory of the earlier lines.
std::unique_ptr<LineWrites> DryRunWrites(const RunWindow& window) {
    return std::make_unique<DryRun>(window);
}

}  // namespace precifix
