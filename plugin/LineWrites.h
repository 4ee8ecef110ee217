#pragma once

#include "PriceRule.h"
#include "SaveRefusal.h"

#include <QString>

#include <memory>

namespace precifix {

class TFormPrincipal;

// Where the writes of an automatic run's lines go: into the selected store's
// database, or, in a dry run, nowhere. Everything else a line does — the
// load, the engine, the rule check, the save's own checks — is the same in
// both.
class LineWrites {
public:
    virtual ~LineWrites() = default;

    virtual void SetFlagsFromList(qint64 code, const QString& flag1, const QString& flag2,
                                  const QString& flag3, const QString& flagAbc) = 0;
    virtual void DeleteTableRow(qint64 code) = 0;
    virtual void SetAllQuantities(qint64 code, qint64 quantity) = 0;
    // The save of the sheet as it stands; None when it writes (would write).
    virtual SaveRefusal SaveCalculation() = 0;
    // The price rule's prices of `code`, written (to be written); nullopt for none.
    virtual std::optional<SixPrices> ApplyPriceRule(qint64 code, double x) = 0;
    virtual void UpdateSixPrices(qint64 code, const SixPrices& prices) = 0;
    virtual void MarkBatchRow(qint64 code, qint64 referenceCode) = 0;
};

// The writes of the calculation window's save and of the batch steps, on its
// connection, for the store selected in eLojas.
std::unique_ptr<LineWrites> StoreWrites(TFormPrincipal& window);
// The same decisions without a write: the save answers with its own checks.
std::unique_ptr<LineWrites> DryRunWrites(TFormPrincipal& window);

}  // namespace precifix
