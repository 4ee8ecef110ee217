#pragma once

#include "WindowRoutines.h"

#include <QChar>
#include <QString>

namespace precifix {

class Form;
class PricingEngine;
class SalesFooter;
struct ModuleFlags;
struct ProductAttributes;
namespace db {
class Database;
}

// How a load ended.
enum class LoadOutcome {
    Loaded,
    NoCode,    // the code field holds no product code
    NoStore,   // no store chosen
    NotFound,  // the store has no such product: the sheet is left to be cleared
};

// Product lookup and loading: the code field's events, the load started by
// the focus entering eData, the head store's prices, the product statement,
// the last calculation, the origin notes and the out-of-state display.
// Each step is callable on its own; the handlers add only where the cursor
// goes next.
class ProductLoader {
public:
    // `workingPath` is the window's working database path: the load sets it
    // to the database the connection is on.
    ProductLoader(Form& form, db::Database& db, ModuleFlags& flags, ProductAttributes& product,
                  PricingEngine& engine, SalesFooter& footer, QString& workingPath,
                  const WindowRoutines& routines);

    // eCodigo enter/keypress/exit, eData enter, lblCodigo and lblProduto
    // click, chFora click.
    void wire();

    // Handlers.
    void eCodigoEnter();
    void eCodigoKeyPress(QChar& key);
    void eCodigoExit();
    void lblCodigoClick();
    void LoadSheet();

    // Steps. Entering the code field clears the sheet for a new code; Enter
    // in it takes the typed code; leaving it resets the footer.
    void ClearSheet();
    void TakeCode();
    void LeaveCode();
    // The load of the code in eCodigo for the store in eLojas; moves no focus.
    LoadOutcome Load();
    void HeadStorePrices();
    bool LoadProduct();
    void LastCalculationLine();
    void LastCalculationRecord();
    void ShowOriginNotes();
    void chForaClick();

    // Set when the family has no calculation record.
    bool noPreviousCalculation() const { return noPreviousCalculation_; }
    // Whether the last load found its product in the store; cleared when the
    // code field is entered and when a load starts.
    bool productFound() const { return productFound_; }

private:
    // What goes with the sheet that is about to be cleared.
    void clearingSheet();
    qint64 code() const;
    qint64 shownReferenceCode() const;

    Form& form_;
    db::Database& db_;
    ModuleFlags& flags_;
    ProductAttributes& product_;
    PricingEngine& engine_;
    SalesFooter& footer_;
    QString& workingPath_;
    const WindowRoutines& routines_;
    // Entry ICMS rate of a product without a calculation record.
    double defaultIcmsEntrada_ = 0;
    bool noPreviousCalculation_ = false;
    bool productFound_ = false;
};

}  // namespace precifix
