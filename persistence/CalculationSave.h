#pragma once

#include "CalculationRecord.h"
#include "PriceSet.h"
#include "PriceSlots.h"
#include "ProductPrices.h"
#include "SaveRefusal.h"
#include "SheetSession.h"
#include "TableRows.h"

#include <QString>

#include <functional>

namespace precifix {

class Form;
class StoreRegistry;
struct FamilyTable;
struct ModuleFlags;
struct ProductAttributes;
namespace db {
class Database;
}

// Where the clerk goes on after a save: the window puts the cursor there,
// and a run that prices unattended takes the step it stands for.
enum class AfterSave {
    Stay,        // nothing moves
    Code,        // back to the product code, whose entry clears the sheet
    Price30,     // "30 dias", to change the price
    OutOfState,  // SOLIMBAG's out-of-state step is due
};

struct SaveResult {
    SaveRefusal refusal = SaveRefusal::None;
    AfterSave next = AfterSave::Stay;
};

// The save of the calculation window: the prices on the sheet written into
// the selected store's database for the product and its promotional-table
// siblings, with their calculation records, the 70000 sibling's table row
// and the removal of the 90000 rows. In SOLIMBAG a CST-60 product's save is
// followed by the out-of-state step (the product cycle's), whose second save
// writes the records but no prices. The family's writes in the store are one
// transaction, committed once at the end: a failure leaves the store as it
// was, and a save that meets another clerk's save of the same family fails
// whole, saying so. The save moves no focus: it says what follows.
class CalculationSave {
public:
    // What the save asks of the window: the user's rights, and word that
    // the family was saved (before the sheet is cleared for the next code).
    struct Window {
        std::function<SaveRights()> rights;
        std::function<void()> saved;
    };

    // `userName` is the window's, set when it opens.
    CalculationSave(SheetSession session, const StoreRegistry& stores, const QString& userName,
                    Window window);
    CalculationSave(const CalculationSave&) = delete;
    CalculationSave& operator=(const CalculationSave&) = delete;

    // Does nothing while a save runs. Its refusal is None when the save wrote
    // the family, else why it wrote nothing.
    SaveResult SaveCalculation();

private:
    class BusyCursor;

    SaveResult save(BusyCursor& busy);
    // The family and the removal of the cleared table rows, in one transaction.
    void writeFamily(qint64 code, const QString& store);
    void writeMembers(qint64 code);
    void writeTable(const FamilyTable& table, qint64 code, const PriceSet& prices,
                    CarriedPrices& carried);
    void writeProduct(qint64 code, const Quantities& quantities, const PriceSet& prices);
    void removeClearedTableRows(const QString& store);

    Form& sheet_;
    const SheetControls& fields_;
    db::Database& db_;
    ModuleFlags& flags_;
    ProductAttributes& product_;
    const StoreRegistry& stores_;
    Window window_;
    ProductPrices prices_;
    CalculationRecord records_;
    bool running_ = false;
};

}  // namespace precifix
