#pragma once

#include "PriceRule.h"
#include "SaveRefusal.h"

#include <QString>

#include <functional>
#include <memory>

namespace precifix {

struct RunWindow;

// Where the writes of an automatic run's lines go: into the selected store's
// database, or, in a dry run, nowhere. Everything else a line does — the
// load, the engine, the rule check, the save's own checks — is the same in
// both, and so is every answer below: the dry run reads what the store
// writes would find, and remembers what the run would have written.
class LineWrites {
public:
    virtual ~LineWrites() = default;

    // Runs `writes` so that they are committed together or not at all.
    virtual void together(const std::function<void()>& writes) = 0;

    virtual void SetFlagsFromList(qint64 code, const QString& flag1, const QString& flag2,
                                  const QString& flag3, const QString& flagAbc) = 0;
    // The table rows removed (0 or 1).
    virtual qint64 DeleteTableRow(qint64 code) = 0;
    // The products written: 0 when the store has no such code.
    virtual qint64 SetAllQuantities(qint64 code, qint64 quantity) = 0;
    // The save of the sheet as it stands; None when it writes (would write).
    virtual SaveRefusal SaveCalculation() = 0;
    // The price rule's prices of `code`, written (to be written); nullopt for
    // none, or when the store has no such product.
    virtual std::optional<SixPrices> ApplyPriceRule(qint64 code, double x) = 0;
    // The products written, as SetAllQuantities.
    virtual qint64 UpdateSixPrices(qint64 code, const SixPrices& prices) = 0;
    virtual void MarkBatchRow(qint64 code, qint64 referenceCode) = 0;

    // A product was loaded on the sheet: the sheet shows its family as the
    // run's writes left it (the store's writes are there already; a dry run
    // shows the flags it would have written, and locks the prices as the
    // load would).
    virtual void productLoaded() {}
};

// The writes of the calculation window's save and of the batch steps, on its
// connection, for the store selected in eLojas.
std::unique_ptr<LineWrites> StoreWrites(const RunWindow& window);
// The same decisions without a write: the save answers with its own checks.
std::unique_ptr<LineWrites> DryRunWrites(const RunWindow& window);

}  // namespace precifix
