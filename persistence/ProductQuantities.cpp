/*
 * Updates one product's quantities through one of two statements that use the same parameter
 * names, so a single parameter list serves both. The sheet's label announces the code before the
 * write and is emptied after it, whether the write succeeds or throws.
 */
#include "ProductQuantities.h"

#include "Database.h"
#include "Form.h"
#include "SheetControls.h"
#include "UiPort.h"

namespace precifix {

namespace {

// The head store's own quantity update; the five integers are bound, not
// written into the call.
const QString kHeadStoreCall = QStringLiteral(
    "execute procedure produtos_atualiza_quant(:pCodigo, :pQuant1, :pQuant2, :pQuant3, "
    ":pQuant4)");

const QString kUpdateStatement = QStringLiteral(
    "update produtos set quant1 = :pQuant1, quant2 = :pQuant2, quant3 = :pQuant3, quant4 = "
    ":pQuant4 where codigo = :pCodigo ");

}  // namespace

void UpdateProductQuantities(Form& sheet, db::Database& db, const QString& valdorPath, qint64 code,
                             const Quantities& quantities) {
    Control& label = ControlOf(sheet, SheetControl::Label8);
    // Events are processed after each change so that the new text can appear before the write
    // holds up the thread.
    auto show = [&](const QString& text) {
        label.setText(text);
        sheet.ui().processEvents();
    };
    const bool onHeadStore = db.databaseName().toLower() == valdorPath.toLower();
    show("Atualizando o Código:  " + QString::number(code));
    try {
        db.execute(onHeadStore ? kHeadStoreCall : kUpdateStatement, {{"pCodigo", code},
                                                                     {"pQuant1", quantities[0]},
                                                                     {"pQuant2", quantities[1]},
                                                                     {"pQuant3", quantities[2]},
                                                                     {"pQuant4", quantities[3]}});
    } catch (...) {
        // The label is emptied before the exception goes on, as the caller still has to learn of
        // the failed write.
        show(QString());
        throw;
    }
    show(QString());
}

}  // namespace precifix
