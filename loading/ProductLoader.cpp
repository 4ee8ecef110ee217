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
#include "SheetFields.h"
#include "SheetReset.h"
#include "ShowProgress.h"
#include "UiPort.h"

namespace precifix {

ProductLoader::ProductLoader(SheetSession session, PricingEngine& engine, SalesFooter& footer,
                             QString& workingPath, Window window)
    : session_(session),
      form_(session.sheet),
      engine_(engine),
      footer_(footer),
      workingPath_(workingPath),
      window_(std::move(window)) {}

void ProductLoader::wire() {
    Control& codigo = form_["eCodigo"];
    codigo.onEnter = [this] { eCodigoEnter(); };
    codigo.onKeyPress = [this](QChar& key) { eCodigoKeyPress(key); };
    codigo.onExit = [this] { eCodigoExit(); };
    form_["eData"].onEnter = [this] { LoadSheet(); };
    form_["lblCodigo"].onClick = [this] { lblCodigoClick(); };
    form_["lblProduto"].onClick = [this] { lblCodigoClick(); };
    form_["chFora"].onClick = [this] { chForaClick(); };
}

qint64 ProductLoader::code() const { return SheetFields(form_).code(); }

qint64 ProductLoader::shownReferenceCode() const {
    return ParseInteger(form_["lblCodigo"].text()).value_or(0);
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
    const bool pastFooter = form_["panCompras"].visible();
    ClearSheet();
    if (pastFooter) form_.setFocus("eDataEntrada");
}

void ProductLoader::ClearSheet() {
    productFound_ = false;
    clearingSheet();
    form_.ui().setBusy(false);
    session_.flags.tableWrite = false;
    PromotionalReset(form_);
    for (const char* name : {"btGravar", "btRepetir", "Button7", "btCalcular", "btFlags"})
        form_[name].setEnabled(false);
    form_["Panel1"].setVisible(false);
    form_["panEmbalagem"].setVisible(false);
    form_["panCompras"].setVisible(false);
    engine_.memory().clear();
    session_.product = ProductAttributes{};
    FooterReset(form_);
    resetSheet();
    for (const char* name : {"eBikeUsada", "Label61", "Label57", "LabelLucroValdor", "Label1"})
        form_[name].setText(QString());
    form_["eAutomatico"].setItemIndex(-1);
    session_.flags.sheetChanged = false;
}

void ProductLoader::eCodigoKeyPress(QChar& key) {
    if (key == KeyChar::Escape) {
        form_["eCodigo"].selectAll();
        key = QChar();
        return;
    }
    if (key == KeyChar::Return) {
        key = QChar();
        TakeCode();
        form_.setFocus("eData");
        return;
    }
    if (!key.isDigit() && key != KeyChar::Back) key = QChar();
}

void ProductLoader::TakeCode() {
    session_.flags.promotionalCode = code() > 4999999;
    defaultIcmsEntrada_ = 0;
    form_["eData"].setDate(QDate::currentDate());
}

void ProductLoader::eCodigoExit() { LeaveCode(); }

void ProductLoader::LeaveCode() {
    if (code() > 0) FooterReset(form_);
}

void ProductLoader::lblCodigoClick() {
    Control& codigo = form_["eCodigo"];
    codigo.setText(DigitsOnly(form_["lblCodigo"].text()));
    form_.setFocus(codigo);
    codigo.selectAll();
}

void ProductLoader::LoadSheet() {
    switch (Load()) {
        case LoadOutcome::Loaded:
            form_.setFocus("eData");
            break;
        case LoadOutcome::NoStore:
            form_.setFocus("eLojas");
            break;
        case LoadOutcome::NoCode:
        case LoadOutcome::NotFound:
            form_.setFocus("eCodigo");
            break;
    }
}

LoadOutcome ProductLoader::Load() {
    productFound_ = false;
    if (code() <= 0) return LoadOutcome::NoCode;
    // The banner says what the load is doing; once it ends, failed or not,
    // there is nothing to say.
    ProgressBanner progress(form_);
    clearingSheet();
    form_["Button7"].setEnabled(true);
    form_["btCalcular"].setEnabled(true);
    session_.flags.tableWrite = false;
    PromotionalReset(form_);
    form_["Panel1"].setVisible(false);
    form_["eDolar"].setVisible(false);
    resetSheet();
    for (const DollarQuoteField& q : kDollarQuoteFields)
        form_[q.date].setDate(QDate::currentDate());
    form_["eECommerce"].setChecked(false);
    form_["btFlags"].setEnabled(true);
    form_["eDolarEntrada"].setEnabled(false);
    form_["eDolarEntradaCalculado"].setEnabled(false);
    session_.product.cod50.clear();
    session_.product.cod60.clear();
    session_.product.cod70.clear();
    session_.product.cod80.clear();
    session_.product.cod90.clear();

    UiPort& ui = form_.ui();
    if (form_["eLojas"].itemIndex() < 0) {
        ui.error("Escolha uma loja");
        return LoadOutcome::NoStore;
    }
    if (!session_.flags.batch) {
        ShowLastCalculationLine(form_, session_.db, code());
        session_.flags.sheetChanged = false;
        ShowHeadStorePrices(form_, session_.db, window_.storePath("VALDOR"), code(), workingPath_);
        defaultIcmsEntrada_ = 6;
    }
    productFound_ =
        ShowProductRecord(session_, code(), window_.maySave(), window_.applyPromotionLock);
    if (!productFound_) {
        progress.end();
        ui.beep();
        ui.error("Código não encontrado");
        return LoadOutcome::NotFound;
    }
    if (!session_.flags.batch) showOriginNotes();
    noPreviousCalculation_ = !ShowLastCalculationRecord(session_, engine_.memory(),
                                                        shownReferenceCode(), defaultIcmsEntrada_);
    if (form_["eRodape"].checked()) {
        footer_.SelectStore(form_["eLojas"].text());
        form_["Panel1"].setVisible(false);
        footer_.ShowStoreFooter();
    }
    if (form_["eAutomatico"].text() == "SIM") PromotionalEnable(form_, session_.flags);
    footer_.LoadCodeInfo();
    // The loaded rates count as entered, not yet left: the next run keeps
    // them unless the user types another one.
    EngineMemory& memory = engine_.memory();
    memory.icmsEntrada.enter(form_["eICMS_Entrada"].number());
    memory.substituicao.enter(form_["eSubstituicao"].number());
    engine_.BalcaoMargins();
    if (form_["chCalculado"].checked()) engine_.RunCalculation();
    session_.flags.tableWrite = true;
    if (window_.sheetLoaded) window_.sheetLoaded();
    return LoadOutcome::Loaded;
}

void ProductLoader::showOriginNotes() {
    const QStringList notes =
        OriginNotes(form_["eLojas"].text(), session_.product, form_["lblProduto"].text());
    // The product is read: no banner over the notes the clerk reads.
    if (!notes.isEmpty()) HideProgress(form_);
    for (const QString& note : notes) form_.ui().information(note);
}

void ProductLoader::chForaClick() {
    ShowFamilyPricesOf(form_, session_.db, shownReferenceCode(), form_["chFora"].checked());
}

}  // namespace precifix
