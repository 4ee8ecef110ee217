/*
 * Takes a product code from the code field to a filled sheet. Entering eCodigo clears the sheet,
 * Enter there takes the code and moves the focus to eData, and that focus starts LoadSheet, which
 * runs Load and places the cursor by its outcome. Load resets the sheet, reads the head store's
 * prices, the product and its last calculation in turn, then prepares the footer and the engine.
 * The steps share session_, whose flags and product hold the state between events.
 */
#include "ProductLoader.h"

#include "FamilyPrices.h"
#include "FooterReset.h"
#include "Form.h"
#include "HeadStorePrices.h"
#include "Keys.h"
#include "LastCalculation.h"
#include "ModuleFlags.h"
#include "NumberText.h"
#include "OriginNotes.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ProductDisplayReset.h"
#include "ProductRecord.h"
#include "PromotionalControls.h"
#include "SalesFooter.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"
#include "SheetReset.h"
#include "ShowProgress.h"
#include "UiPort.h"

namespace precifix {

using enum NumberField;
using enum SheetControl;
using enum CheckBox;

// Form, fields, engine, footer and working path are kept as references, so they must outlive the
// loader.
ProductLoader::ProductLoader(SheetSession session, PricingEngine& engine, SalesFooter& footer,
                             QString& workingPath, Window window)
    : session_(session),
      form_(session.sheet),
      fields_(session.fields),
      engine_(engine),
      footer_(footer),
      workingPath_(workingPath),
      window_(std::move(window)) {}

// The handlers hold this, so the loader must neither move nor die while the controls can still
// fire.
void ProductLoader::wire() {
    Control& codigo = fields_[eCodigo];
    codigo.onEnter = [this] { eCodigoEnter(); };
    codigo.onKeyPress = [this](QChar& key) { eCodigoKeyPress(key); };
    codigo.onExit = [this] { eCodigoExit(); };
    fields_[eData].onEnter = [this] { LoadSheet(); };
    fields_[lblCodigo].onClick = [this] { lblCodigoClick(); };
    fields_[lblProduto].onClick = [this] { lblCodigoClick(); };
    fields_[chFora].onClick = [this] { chForaClick(); };
}

qint64 ProductLoader::code() const { return fields_.code(); }

// Text that is no number counts as 0.
qint64 ProductLoader::shownReferenceCode() const {
    return ParseInteger(fields_[lblCodigo].text()).value_or(0);
}

void ProductLoader::resetSheet() {
    SheetReset(form_);
    ProductDisplayReset(form_);
}

void ProductLoader::clearingSheet() {
    if (window_.clearingSheet) window_.clearingSheet();
    // The out-of-state mark belongs to the sheet it was set on.
    session_.flags.outOfState = false;
}

void ProductLoader::eCodigoEnter() {
    // Read before ClearSheet, which hides panCompras.
    const bool pastFooter = fields_[panCompras].visible();
    ClearSheet();
    if (pastFooter) form_.setFocus(fields_[eDataEntrada]);
}

void ProductLoader::ClearSheet() {
    productFound_ = false;
    // Must run before sheetChanged is reset below, so that the window's callback still sees
    // whether there were changes.
    clearingSheet();
    form_.ui().setBusy(false);
    session_.flags.tableWrite = false;
    PromotionalReset(form_);
    for (const SheetControl button : {btGravar, btRepetir, Button7, btCalcular, btFlags})
        fields_[button].setEnabled(false);
    fields_[Panel1].setVisible(false);
    fields_[panEmbalagem].setVisible(false);
    fields_[panCompras].setVisible(false);
    engine_.memory().clear();
    session_.product = ProductAttributes{};
    FooterReset(form_);
    resetSheet();
    for (const SheetControl label : {eBikeUsada, Label61, Label57, LabelLucroValdor, Label1})
        fields_[label].setText(QString());
    fields_[eAutomatico].setItemIndex(-1);
    session_.flags.sheetChanged = false;
}

// Setting key to an empty QChar swallows it; only digits and Backspace pass on to the field.
void ProductLoader::eCodigoKeyPress(QChar& key) {
    if (key == KeyChar::Escape) {
        fields_[eCodigo].selectAll();
        key = QChar();
        return;
    }
    if (key == KeyChar::Return) {
        key = QChar();
        // Before the focus moves: entering eData starts the load, which may set the
        // defaultIcmsEntrada_ that TakeCode zeroes.
        TakeCode();
        form_.setFocus(fields_[eData]);
        return;
    }
    if (!key.isDigit() && key != KeyChar::Back) key = QChar();
}

void ProductLoader::TakeCode() {
    // 4999999 is still a normal code, 5000000 the first promotional one.
    session_.flags.promotionalCode = code() > 4999999;
    defaultIcmsEntrada_ = 0;
    fields_[eData].setDate(QDate::currentDate());
}

void ProductLoader::eCodigoExit() { LeaveCode(); }

void ProductLoader::LeaveCode() {
    if (code() > 0) FooterReset(form_);
}

void ProductLoader::lblCodigoClick() {
    Control& codigo = fields_[eCodigo];
    // Copied before the focus moves, as entering eCodigo clears the sheet and resets the product
    // display.
    codigo.setText(DigitsOnly(fields_[lblCodigo].text()));
    form_.setFocus(codigo);
    codigo.selectAll();
}

void ProductLoader::LoadSheet() {
    switch (Load()) {
        case LoadOutcome::Loaded:
            form_.setFocus(fields_[eData]);
            break;
        case LoadOutcome::NoStore:
            form_.setFocus(fields_[eLojas]);
            break;
        case LoadOutcome::NoCode:
        case LoadOutcome::NotFound:
            form_.setFocus(fields_[eCodigo]);
            break;
    }
}

// Without a code it returns before touching the sheet. The later failures leave a sheet already
// reset, with tableWrite false.
LoadOutcome ProductLoader::Load() {
    productFound_ = false;
    if (code() <= 0) return LoadOutcome::NoCode;
    // The banner says what the load is doing; once it ends, failed or not,
    // there is nothing to say.
    ProgressBanner progress(form_);
    clearingSheet();
    fields_[Button7].setEnabled(true);
    fields_[btCalcular].setEnabled(true);
    session_.flags.tableWrite = false;
    PromotionalReset(form_);
    fields_[Panel1].setVisible(false);
    fields_[eDolar].setVisible(false);
    resetSheet();
    for (const DollarQuoteField& q : kDollarQuoteFields)
        fields_[q.datePicker].setDate(QDate::currentDate());
    fields_[eECommerce].setChecked(false);
    fields_[btFlags].setEnabled(true);
    fields_[eDolarEntrada].setEnabled(false);
    fields_[eDolarEntradaCalculado].setEnabled(false);
    // ClearSheet replaces the whole product but Load does not, so the codes of an earlier load go
    // here.
    session_.product.cod50.clear();
    session_.product.cod60.clear();
    session_.product.cod70.clear();
    session_.product.cod80.clear();
    session_.product.cod90.clear();

    UiPort& ui = form_.ui();
    if (fields_[eLojas].itemIndex() < 0) {
        ui.error("Escolha uma loja");
        return LoadOutcome::NoStore;
    }
    // A batch load skips the log line, the head store's prices and, further down, the note boxes;
    // its default entry ICMS stays as it was.
    if (!session_.flags.batch) {
        ShowLastCalculationLine(session_, code());
        session_.flags.sheetChanged = false;
        ShowHeadStorePrices(session_, window_.storePath("VALDOR"), code(), workingPath_);
        defaultIcmsEntrada_ = 6;
    }
    productFound_ =
        ShowProductRecord(session_, code(), window_.maySave(), window_.applyPromotionLock);
    if (!productFound_) {
        // Ended here and not at the return, so that the banner is gone before the box comes up.
        progress.end();
        ui.beep();
        ui.error("Código não encontrado");
        return LoadOutcome::NotFound;
    }
    if (!session_.flags.batch) showOriginNotes();
    // Looked up by the reference code in lblCodigo, not the typed one, since the family shares one
    // record.
    noPreviousCalculation_ = !ShowLastCalculationRecord(session_, engine_.memory(),
                                                        shownReferenceCode(), defaultIcmsEntrada_);
    if (fields_[eRodape].checked()) {
        footer_.SelectStore(fields_[eLojas].text());
        fields_[Panel1].setVisible(false);
        footer_.ShowStoreFooter();
    }
    if (fields_[eAutomatico].text() == "SIM") PromotionalEnable(form_, session_.flags);
    footer_.LoadCodeInfo();
    // The loaded rates count as entered, not yet left: the next run keeps
    // them unless the user types another one.
    EngineMemory& memory = engine_.memory();
    // By now eICMS_Entrada holds the record's rate or the default one.
    memory.icmsEntrada.enter(fields_[eICMS_Entrada].number());
    memory.substituicao.enter(fields_[eSubstituicao].number());
    engine_.BalcaoMargins();
    if (fields_[chCalculado].checked()) engine_.RunCalculation();
    // Set last, so it stays false while the load fills the fields.
    session_.flags.tableWrite = true;
    if (window_.sheetLoaded) window_.sheetLoaded();
    return LoadOutcome::Loaded;
}

void ProductLoader::showOriginNotes() {
    const QStringList notes =
        OriginNotes(fields_[eLojas].text(), session_.product, fields_[lblProduto].text());
    // The product is read: no banner over the notes the clerk reads.
    if (!notes.isEmpty()) HideProgress(form_);
    for (const QString& note : notes) form_.ui().information(note);
}

void ProductLoader::chForaClick() {
    // Reads only the family's prices again; the rest of the sheet stays.
    ShowFamilyPricesOf(form_, session_.db, shownReferenceCode(), fields_[chFora].checked());
}

}  // namespace precifix
