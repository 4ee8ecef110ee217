#pragma once

#include <QString>

namespace precifix {

class TFormPrincipal;

// "Automático" (Button5) of the calculation window: the batch list window,
// opened modally for the selected store, whose list the run works through.
class AutomaticRun {
public:
    explicit AutomaticRun(TFormPrincipal& window) : window_(window) {}

    void wire();
    void Button5Click();

private:
    TFormPrincipal& window_;
    // The workbook imported last, offered again by the next import.
    QString lastWorkbook_;
};

// The store code as the batch lists write it: "TIBAÇUNA" as "TIBACUNA" and
// "SOLIMBAG" as "SOLIMBA".
QString BatchStoreCode(const QString& storeCode);

}  // namespace precifix
