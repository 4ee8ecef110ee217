#include "UPrecifix.h"

#include "CalculationSheet.h"
#include "ExceptionReport.h"
#include "FooterMargins.h"
#include "FooterReset.h"
#include "Keys.h"
#include "PriceFieldsExit.h"
#include "PromotionalControls.h"
#include "SheetKeys.h"
#include "SheetToggles.h"
#include "ULog.h"
#include "UiPort.h"

namespace precifix {

using enum NumberField;
using enum SheetControl;

TFormPrincipal::TFormPrincipal(UiPort& ui, QString configFolder)
    : ui_(ui),
      configFolder_(std::move(configFolder)),
      settings_(Settings::Load(configFolder_)),
      form_("TFormPrincipal", ui),
      fields_(BuildCalculationSheet(form_)),
      engine_(form_, product_, flags_, *this),
      dollarQuotes_(form_),
      stores_(settings_.serverHost),
      loading_(session(), engine_, stores_,
               {[this] { return rights_.maySave; }, [this] { ApplyPromotionLock(form_, rights_); }},
               workingDatabasePath_),
      sheetWrites_(session(), stores_, [this] { return rights_.maySave; }),
      saving_(session(), stores_, userName_,
              {[this] { return saveRights(); }, [this] { loading_.unsaved().saved(); }}),
      cycle_(session(), loading_, engine_, saving_),
      automaticRun_(runWindow()) {
    FormCreate();
}

TFormPrincipal::~TFormPrincipal() = default;

RunWindow TFormPrincipal::runWindow() {
    return {form_,
            fields_,
            cycle_,
            flags_,
            product_,
            {ui_, aibOrvek_, settings_, configFolder_, [this] { return currentStoreCode_; },
             [this](const std::exception& failure) { ReportException(failure); }, lastWorkbook_},
            [this] { return rights_.maySave; },
            [this] { return saveRights(); },
            [this](const QString& numericPromotion) {
                return PromotionLocked(numericPromotion, rights_);
            },
            [this] { ApplyPromotionLock(form_, rights_); },
            [this](bool on) { setAutomaticRun(on); }};
}

void TFormPrincipal::FormCreate() {
    form_.onException = [this](const std::exception& failure) { ReportException(failure); };
    form_.onKeyDown = [this](int& key) { FormKeyDown(key); };
    form_.onActivate = [this] { FormActivate(); };
    form_.onClose = [this] { FormClose(); };

    // The sheet's own handlers first; the engine's field handlers go on top.
    BindSheetKeys(form_);
    BindPriceFieldsExit(form_, flags_, [this] { engine_.RunCalculation(); });
    BindSheetToggles(form_);
    dollarQuotes_.bind();
    fields_[eDataEntrada].onEnter = [this] { cycle_.EnterEntryDate(); };
    fields_[Grupo].onClick = [this] { AIBOrvekAfterConnect(form_); };
    fields_[eLojas].onClick = [this] { eLojasClick(); };
    fields_[Button1].onClick = [this] { Button1Click(); };
    engine_.wire();
    loading_.wire();
    sheetWrites_.wire();
    fields_[btGravar].onClick = [this] { btGravarClick(); };
    saveCalculation = [this] { SaveAndGoOn(); };
    automaticRun_.wire();

    for (const SheetControl label : {lblProduto, lblItens, lblCodigo})
        fields_[label].setText(QString());
    fields_[eCodigo].setRightToLeft(true);
    PromotionalReset(form_);
}

void TFormPrincipal::Open(const QString& caption, const QString& databaseName,
                          const QString& userName, const QString& password) {
    form_.setCaption(caption);
    fields_[FCaption].setText(caption);
    userName_ = userName;
    // The host's database and credentials replace whatever was set before.
    aibOrvek_.disconnect();
    aibOrvek_.setDatabaseName(databaseName);
    aibOrvek_.setCredentials(userName, password);
    aibOrvek_.setCharset(settings_.charset);
    aibOrvek_.connect();
    workingDatabasePath_ = databaseName;

    Control& grupo = fields_[Grupo];
    grupo.setLeft(form_.clientSize().width() / 2 - grupo.geometry().width() / 2);
    FooterReset(form_);
    flags_.batch = false;
    setAutomaticRun(false);
    for (const SheetControl label : {Label57, Label1, Label8, LabelLucroValdor})
        fields_[label].setText(QString());

    // The host's database is taken to be the first store's: no switch here.
    Control& lojas = fields_[eLojas];
    lojas.setItemIndex(0);
    form_.setFocus(lojas);
    currentStoreCode_ = lojas.text();
    form_.setFocus(fields_[eCodigo]);
    Control& compras = fields_[panCompras];
    compras.setTop(2);
    compras.setLeft(7);
}

void TFormPrincipal::FormActivate() {
    // Until the rights are read the user holds none, so a failing check
    // (reported by the exception report) never leaves the save offered.
    rights_ = UserRights{};
    rightsFailure_ = nullptr;
    ShowSaveRight();
    try {
        stores_.ReadStorePaths(configFolder_);
        rights_ = RightsCheck(aibOrvek_, stores_.SupportPath(), workingDatabasePath_, userName_)
                      .ReadAll();
    } catch (...) {
        rightsFailure_ = std::current_exception();
        throw;
    }
    ShowSaveRight();
}

void TFormPrincipal::ShowSaveRight() {
    for (const SheetControl button : {btGravar, btRepetir, Button5})
        fields_[button].setVisible(rights_.maySave);
    sheetWrites_.ShowWriteRight();
    // The buttons' place says why they are missing.
    fields_[lblSomenteConsulta].setVisible(!rights_.maySave);
}

void TFormPrincipal::FormKeyDown(int& key) {
    switch (key) {
        case Key::Back:
            // Not consumed: the key goes on to the control that had the focus.
            if (Control* previous = form_.nextTabStop(form_.focused(), false);
                previous && form_.focused())
                form_.setFocus(*previous);
            break;
        case Key::Escape:
            form_.setFocus(fields_[eCodigo]);
            break;
        case Key::F5:
            setAutomaticRun(false);
            if (rights_.maySave && flags_.sheetChanged && fields_[btGravar].visible() &&
                saveCalculation)
                saveCalculation();
            break;
        case Key::F6:
            if (rights_.maySave && fields_[btRepetir].onClick) fields_[btRepetir].onClick();
            break;
        default:
            break;
    }
}

void TFormPrincipal::FormClose() { aibOrvek_.disconnect(); }

void TFormPrincipal::eLojasClick() {
    const Control& lojas = fields_[eLojas];
    // The chosen store is where temporary switches (the rights check at every
    // activation) come back to; else closing a dialog would return the
    // connection to the previous store while the combo shows the new one.
    if (stores_.PickStore(aibOrvek_, lojas.itemIndex(), lojas.text(), currentStoreCode_))
        workingDatabasePath_ = aibOrvek_.databaseName();
    form_.setFocus(fields_[eCodigo]);
}

void TFormPrincipal::btGravarClick() {
    // A save by the clerk: the rule check asks again.
    setAutomaticRun(false);
    SaveAndGoOn();
}

void TFormPrincipal::SaveAndGoOn() {
    // Entering the code over the general footer goes on to the entry date.
    const bool pastFooter = fields_[panCompras].visible();
    switch (cycle_.Save().next) {
        case AfterSave::Stay:
            break;
        case AfterSave::Code:
            // The cycle has cleared the sheet, as entering the code does.
            form_.placeCaret(fields_[eCodigo]);
            if (pastFooter) form_.setFocus(fields_[eDataEntrada]);
            break;
        case AfterSave::Price30:
            form_.setFocus(fields_[VlCalculado2]);
            break;
        case AfterSave::OutOfState:
            // The step has loaded the sibling: the clerk reviews its prices
            // from the start of "30 dias", where typing does not replace them.
            form_.placeCaret(fields_[VlCalculado2]);
            fields_[VlCalculado2].clearSelection();
            break;
    }
}

void TFormPrincipal::Button1Click() {
    TFrmLog log(ui_);
    ui_.showModal(log.form());
}

// Sets the flag and the engine's answerer together; changing flags_.automaticRun alone would leave
// the engine asking the wrong side.
void TFormPrincipal::setAutomaticRun(bool on) {
    flags_.automaticRun = on;
    if (on)
        engine_.answerThrough(unattended_);
    else
        engine_.answerThrough(*this);
}

RuleCheckAnswer TFormPrincipal::answerRuleCheck(bool insideRule) {
    // A price inside the rule needs no box; outside it, yes keeps the price and no goes back to
    // the rule.
    if (insideRule) return RuleCheckAnswer::NotAsked;
    return ui_.question(kOutOfRuleQuestion) ? RuleCheckAnswer::KeepPrice
                                            : RuleCheckAnswer::BackToRule;
}

void TFormPrincipal::unknownStore() { ui_.information(kUnknownStore); }

void TFormPrincipal::focusAfterRuleCheck(Control& cashSlot) {
    form_.setFocus(cashSlot);
    cashSlot.selectAll();
}

void TFormPrincipal::ReportException(const std::exception& failure) {
    // Nothing may be focused when a failure arrives, so the report then gets an empty name.
    const Control* focused = form_.focused();
    precifix::ReportException(failure, {aibOrvek_, ui_, configFolder_,
                                        focused ? focused->name() : QString(), form_.caption()});
}

}  // namespace precifix
