#include "AutomaticRun.h"

#include "ULote.h"
#include "UPrecifix.h"
#include "UiPort.h"

namespace precifix {

QString BatchStoreCode(const QString& storeCode) {
    if (storeCode == QStringLiteral("TIBAÇUNA")) return QStringLiteral("TIBACUNA");
    if (storeCode == QStringLiteral("SOLIMBAG")) return QStringLiteral("SOLIMBA");
    return storeCode;
}

void AutomaticRun::wire() {
    window_.form()["Button5"].onClick = [this] { Button5Click(); };
}

void AutomaticRun::Button5Click() {
    Form& form = window_.form();
    ModuleFlags& flags = window_.flags();
    flags.batch = true;
    TFrmLote lote({window_.ui(), window_.AIBOrvek(), window_.settings(), window_.configFolder(),
                   [this] { return window_.currentStoreCode(); },
                   [this](const std::exception& failure) { window_.ReportException(failure); },
                   lastWorkbook_});
    lote.storeCode = BatchStoreCode(form["eLojas"].text());
    lote.form()["btCalcular"].setEnabled(false);
    lote.CalculatePrices = false;
    window_.ui().showModal(lote.form());

    // Loading a product by hand must not skip the steps a batch run skips.
    flags.batch = false;
    form.setFocus("eCodigo");
}

}  // namespace precifix
