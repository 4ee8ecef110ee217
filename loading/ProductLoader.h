#pragma once

#include "SheetSession.h"

#include <QChar>
#include <QString>

#include <functional>

namespace precifix {

class PricingEngine;
class SalesFooter;

// How a load ended.
enum class LoadOutcome {
    Loaded,
    NoCode,    // the code field holds no product code
    NoStore,   // no store chosen
    NotFound,  // the store has no such product: the sheet is left to be cleared
};

// Product lookup and loading: the code field's events, the load started by
// the focus entering eData (the head store's prices, the product, the last
// calculation, the origin notes, the footer) and the out-of-state display.
// Each step is callable on its own; the handlers add only where the cursor
// goes next.
class ProductLoader {
public:
    // What the loading asks of the window: the store databases, whether the
    // user may save and the promotion lock shown for the user's rights, and
    // word around a cleared sheet and a loaded one (the note of a changed
    // calculation discarded unsaved).
    struct Window {
        std::function<QString(const QString& storeCode)> storePath;
        std::function<bool()> maySave;
        std::function<void()> applyPromotionLock;
        std::function<void()> clearingSheet;
        std::function<void()> sheetLoaded;
    };

    // `workingPath` is the window's working database path: the load sets it
    // to the database the connection is on.
    ProductLoader(SheetSession session, PricingEngine& engine, SalesFooter& footer,
                  QString& workingPath, Window window);

    // eCodigo enter/keypress/exit, eData enter, lblCodigo and lblProduto
    // click, chFora click.
    void wire();

    // Handlers.
    void eCodigoEnter();
    void eCodigoKeyPress(QChar& key);
    void eCodigoExit();
    void lblCodigoClick();
    void LoadSheet();
    void chForaClick();

    // Steps. Entering the code field clears the sheet for a new code; Enter
    // in it takes the typed code; leaving it resets the footer.
    void ClearSheet();
    void TakeCode();
    void LeaveCode();
    // The load of the code in eCodigo for the store in eLojas; moves no focus.
    LoadOutcome Load();

    // Set when the family has no calculation record.
    bool noPreviousCalculation() const { return noPreviousCalculation_; }
    // Whether the last load found its product in the store; cleared when the
    // code field is entered and when a load starts.
    bool productFound() const { return productFound_; }

private:
    // What goes with the sheet that is about to be cleared.
    void clearingSheet();
    void resetSheet();
    void showOriginNotes();
    qint64 code() const;
    qint64 shownReferenceCode() const;

    SheetSession session_;
    Form& form_;
    const SheetControls& fields_;
    PricingEngine& engine_;
    SalesFooter& footer_;
    QString& workingPath_;
    Window window_;
    // Entry ICMS rate of a product without a calculation record.
    double defaultIcmsEntrada_ = 0;
    bool noPreviousCalculation_ = false;
    bool productFound_ = false;
};

}  // namespace precifix
