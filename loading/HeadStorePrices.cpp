/*
 * Shows the head store's prices and profit for a code next to those of the chosen store. One
 * connection serves both stores, so the query runs inside SwitchingBack: the first function moves
 * to the head store and fills the fields, the second returns to the database noted in workingPath.
 */
#include "HeadStorePrices.h"

#include "Database.h"
#include "Form.h"
#include "NumberText.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "ShowProgress.h"
#include "StoreSwitch.h"

namespace precifix {
namespace {

const QString kHeadStoreStatement = QStringLiteral(
    "Select p.Valdor1, p.Valdor2, p.Valdor3, p.Valdor4, p.Valdor5, p.Valdor6, c.Lucro From "
    "Produtos p inner join Calculo c on (c.Codigo = p.Codigo) Where (p.Codigo = :Codigo)");

}  // namespace

void ShowHeadStorePrices(const SheetSession& session, const QString& valdor, qint64 code,
                         QString& workingPath) {
    db::Database& db = session.db;
    const SheetControls& f = session.fields;
    // Noted before the switch, since afterwards databaseName() would give the head store and the
    // way back would be lost.
    workingPath = db.databaseName();
    ShowProgress(session.sheet, "Colhendo informações da Valdor");
    auto onValdor = [&] { return db.databaseName().toLower() == valdor.toLower(); };
    db::SwitchingBack(
        [&] {
            if (!onValdor()) db.switchTo(valdor);
            const db::Result rows = db.query(kHeadStoreStatement, {{"Codigo", code}});
            if (rows.empty()) {
                for (const NumberField price : kHeadStorePriceFields) f[price].setNumber(0);
                f[SheetControl::LabelLucroValdor].setText("Produtos não calculado na Valdor");
            } else {
                // Index 0 reads column Valdor1, so the order of kHeadStorePriceFields decides
                // which field gets which price.
                for (size_t i = 0; i < kHeadStorePriceFields.size(); ++i)
                    f[kHeadStorePriceFields[i]].setNumber(
                        rows[0][QString("Valdor%1").arg(i + 1)].toDouble());
                f[SheetControl::LabelLucroValdor].setText(
                    "Lucro Valdor: " + FormatMask(rows[0]["Lucro"].toDouble(), "#,##0.00"));
            }
        },
        // Back to the store also when the head store fails, so that the load
        // goes on reading the chosen store.
        [&] {
            // A sheet whose own store is VALDOR stays on this connection.
            if (f.store() != "VALDOR" && onValdor()) db.switchTo(workingPath);
        });
}

}  // namespace precifix
