#pragma once

#include "AutomaticRun.h"
#include "CalculationSave.h"
#include "Database.h"
#include "DollarQuotes.h"
#include "EngineDecisions.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ProductCycle.h"
#include "ProductLoading.h"
#include "Settings.h"
#include "SheetControls.h"
#include "SheetWrites.h"
#include "StoreRegistry.h"
#include "UnattendedDecisions.h"
#include "UserRights.h"

#include <QString>

#include <exception>
#include <functional>

namespace precifix {

class UiPort;

// The calculation window. A headless controller: it owns the sheet's
// controls (form()), the module-wide state of the plug-in and the event
// handlers; views and the session driver act on it through form(). It
// answers the engine with its boxes and focus.
class TFormPrincipal : private EngineDecisions {
public:
    // Creates the window (FormCreate). `configFolder` stands for the host
    // executable's folder: dbconfig.ini, precifix.ini, config_columns.ini and
    // OrvekError.log live there.
    TFormPrincipal(UiPort& ui, QString configFolder);
    ~TFormPrincipal();
    TFormPrincipal(const TFormPrincipal&) = delete;
    TFormPrincipal& operator=(const TFormPrincipal&) = delete;

    Form& form() { return form_; }
    const Form& form() const { return form_; }
    UiPort& ui() { return ui_; }
    const QString& configFolder() const { return configFolder_; }
    const Settings& settings() const { return settings_; }
    ModuleFlags& flags() { return flags_; }
    ProductAttributes& product() { return product_; }
    PricingEngine& engine() { return engine_; }
    ProductLoading& loading() { return loading_; }
    CalculationSave& saving() { return saving_; }
    ProductCycle& cycle() { return cycle_; }
    const SheetControls& fields() const { return fields_; }
    AutomaticRun& automaticRun() { return automaticRun_; }
    // The window's one connection for store data.
    db::Database& AIBOrvek() { return aibOrvek_; }

    // The host user's database user name (permission checks, history records).
    const QString& userName() const { return userName_; }
    // The database temporary switches return to: the host's database at
    // start-up, the one the connection is on when a product is loaded.
    const QString& workingDatabasePath() const { return workingDatabasePath_; }
    void setWorkingDatabasePath(const QString& path) { workingDatabasePath_ = path; }
    // The text of eLojas when the connection was last pointed at a store.
    const QString& currentStoreCode() const { return currentStoreCode_; }
    // The store databases, re-read from dbconfig.ini at every activation.
    const StoreRegistry& stores() const { return stores_; }
    // The user's rights, re-read at every activation.
    const UserRights& rights() const { return rights_; }
    // The rights the save answers to.
    SaveRights saveRights() const {
        return {rights_.maySave, rights_.mayCalculatePromotionalTables,
                rights_.maySaveNegativeProfit};
    }
    // What kept the rights from being read at the last activation (dbconfig.ini
    // or the support database), which leaves the user none; null when they
    // were read. Not holding a right is not the same as this.
    std::exception_ptr rightsFailure() const { return rightsFailure_; }

    // The start-up steps after the window exists and the host was notified:
    // caption, user, connection, resets, first store, focus, panels. Throws on
    // failure (the caller shows it in an information box); when it returns
    // the caller shows the window.
    void Open(const QString& caption, const QString& databaseName, const QString& userName,
              const QString& password);

    // Window events.
    void FormActivate();
    void FormKeyDown(int& key);
    void FormClose();
    void eLojasClick();
    void btGravarClick();
    void Button1Click();  // "Histórico de": the log window

    // Starts or ends the automatic run: the flag, and the engine answered
    // unattended instead of through the window's boxes.
    void setAutomaticRun(bool on);

    // The exception report: every failure no handler catches ends here.
    void ReportException(const std::exception& failure);

    // The save F5 runs (when the user may save and the sheet has changed):
    // the window's own save unless replaced.
    std::function<void()> saveCalculation;
    // The save, and the cursor where the clerk goes on.
    void SaveAndGoOn();

private:
    void FormCreate();
    // What the save right shows: the save buttons, or the notice that the
    // window is read-only for this user; the controls that write at once
    // follow it too.
    void ShowSaveRight();
    // What the automatic run uses of this window.
    RunWindow runWindow();
    SheetSession session() { return {form_, fields_, flags_, product_, aibOrvek_}; }

    RuleCheckAnswer answerRuleCheck(bool insideRule) override;
    void unknownStore() override;
    void focusAfterRuleCheck(Control& cashSlot) override;

    UiPort& ui_;
    QString configFolder_;
    Settings settings_;
    Form form_;
    SheetControls fields_;  // the sheet's controls, found once
    ModuleFlags flags_;
    ProductAttributes product_;
    UnattendedDecisions unattended_{this};
    PricingEngine engine_;
    DollarQuotes dollarQuotes_;
    db::Database aibOrvek_;
    StoreRegistry stores_;
    UserRights rights_;
    std::exception_ptr rightsFailure_;

    QString userName_;
    QString workingDatabasePath_;
    QString currentStoreCode_;
    // The workbook imported last, offered again by the next import while the
    // plug-in is loaded.
    QString lastWorkbook_;
    ProductLoading loading_;     // product lookup, loading and the sales footer
    SheetWrites sheetWrites_;    // promotional tables, promotion flags, product settings
    CalculationSave saving_;     // the save of the family's prices and records
    ProductCycle cycle_;         // load, price and save as steps
    AutomaticRun automaticRun_;  // "Automático": the batch window and its run
};

}  // namespace precifix
