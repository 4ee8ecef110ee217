#pragma once

#include "Form.h"
#include "ModuleFlags.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "Settings.h"

#include <QString>

namespace precifix {

class UiPort;

// The calculation window. A headless controller: it owns the sheet's
// controls (form()), the module-wide state of the plug-in and the event
// handlers; views and the session driver act on it through form().
class TFormPrincipal {
public:
    // Creates the window (FormCreate). `configFolder` stands for the host
    // executable's folder: dbconfig.ini, precifix.ini, config_columns.ini and
    // OrvekError.log live there.
    TFormPrincipal(UiPort& ui, QString configFolder);
    ~TFormPrincipal();
    TFormPrincipal(const TFormPrincipal&) = delete;
    TFormPrincipal& operator=(const TFormPrincipal&) = delete;

    Form& form() { return form_; }
    UiPort& ui() { return ui_; }

    // The start-up steps after the window exists and the host was notified:
    // caption, user, connection, resets, first store, focus, panels, show.
    // Throws on failure (the caller shows it in an information box).
    void Open(const QString& caption, const QString& databaseName, const QString& userName,
              const QString& password);

private:
    UiPort& ui_;
    QString configFolder_;
    Settings settings_;
    Form form_;
    ModuleFlags flags_;
    ProductAttributes product_;
    PricingEngine engine_;
};

}  // namespace precifix
