#include "HeadStorePrices.h"

#include "Database.h"
#include "Form.h"
#include "NumberText.h"
#include "SheetCatalogue.h"
#include "ShowProgress.h"
#include "StoreSwitch.h"

namespace precifix {
namespace {

const QString kHeadStoreStatement = QStringLiteral(
    "Select p.Valdor1, p.Valdor2, p.Valdor3, p.Valdor4, p.Valdor5, p.Valdor6, c.Lucro From "
    "Produtos p inner join Calculo c on (c.Codigo = p.Codigo) Where (p.Codigo = :Codigo)");

}  // namespace

void ShowHeadStorePrices(Form& sheet, db::Database& db, const QString& valdor, qint64 code,
                         QString& workingPath) {
    workingPath = db.databaseName();
    ShowProgress(sheet, "Colhendo informações da Valdor");
    auto onValdor = [&] { return db.databaseName().toLower() == valdor.toLower(); };
    db::SwitchingBack(
        [&] {
            if (!onValdor()) db.switchTo(valdor);
            const db::Result rows = db.query(kHeadStoreStatement, {{"Codigo", code}});
            if (rows.empty()) {
                for (const char* name : kHeadStorePrices) sheet[name].setNumber(0);
                sheet["LabelLucroValdor"].setText("Produtos não calculado na Valdor");
            } else {
                for (int i = 0; i < 6; ++i)
                    sheet[kHeadStorePrices[i]].setNumber(
                        rows[0][QString("Valdor%1").arg(i + 1)].toDouble());
                sheet["LabelLucroValdor"].setText(
                    "Lucro Valdor: " + FormatMask(rows[0]["Lucro"].toDouble(), "#,##0.00"));
            }
        },
        // Back to the store also when the head store fails, so that the load
        // goes on reading the chosen store.
        [&] {
            if (sheet["eLojas"].text() != "VALDOR" && onValdor()) db.switchTo(workingPath);
        });
}

}  // namespace precifix
