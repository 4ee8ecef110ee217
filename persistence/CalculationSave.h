#pragma once

#include "CalculationRecord.h"
#include "PriceSet.h"
#include "PriceSlots.h"
#include "ProductPrices.h"
#include "SaveRefusal.h"
#include "TableRows.h"

#include <QString>

#include <functional>

namespace precifix {

class Form;
class PricingEngine;
class StoreRegistry;
struct FamilyTable;
struct ModuleFlags;
struct ProductAttributes;
namespace db {
class Database;
}

// The save of the calculation window: the prices on the sheet written into
// the selected store's database for the product and its promotional-table
// siblings, with their calculation records, the 70000 sibling's table row
// and the removal of the 90000 rows; in SOLIMBAG, the out-of-state prices of
// the 50000 sibling brought onto the sheet for a second save, which writes
// the records but no prices. The family's writes in the store are one
// transaction, committed once at the end: a failure leaves the store as it
// was, and a save that meets another clerk's save of the same family fails
// whole, saying so.
class CalculationSave {
public:
    // What the save asks of the window: the user's rights, the end of an
    // automatic run when the clerk saves, and word that the family was saved
    // (before the focus goes back to the code, whose reset clears the sheet).
    struct Window {
        std::function<SaveRights()> rights;
        std::function<void()> endAutomaticRun;
        std::function<void()> saved;
    };

    // `userName` is the window's, set when it opens.
    CalculationSave(Form& sheet, db::Database& db, ModuleFlags& flags, ProductAttributes& product,
                    PricingEngine& engine, const StoreRegistry& stores, const QString& userName,
                    Window window);
    CalculationSave(const CalculationSave&) = delete;
    CalculationSave& operator=(const CalculationSave&) = delete;

    // Installs btGravar's click.
    void wire();

    // The save button: a save by the user, so the rule check asks again.
    void btGravarClick();
    // Does nothing while a save runs. Returns None when the save wrote the
    // family, else why it wrote nothing.
    SaveRefusal SaveCalculation();

private:
    class BusyCursor;

    SaveRefusal save(BusyCursor& busy);
    // The family and the removal of the cleared table rows, in one transaction.
    void writeFamily(qint64 code, const QString& store);
    void writeMembers(qint64 code);
    void writeTable(const FamilyTable& table, qint64 code, const PriceSet& prices,
                    CarriedPrices& carried);
    void writeProduct(qint64 code, const Quantities& quantities, const PriceSet& prices);
    void removeClearedTableRows(const QString& store);
    void outOfStateStep();

    Form& sheet_;
    db::Database& db_;
    ModuleFlags& flags_;
    ProductAttributes& product_;
    PricingEngine& engine_;
    const StoreRegistry& stores_;
    Window window_;
    ProductPrices prices_;
    CalculationRecord records_;
    bool running_ = false;
};

}  // namespace precifix
