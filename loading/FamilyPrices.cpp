/*
 * Fills the value fields of the promotional tables with the prices of a product family.
 * ShowFamilyPricesOf reads the products that share one reference code, either their store or their
 * out-of-state columns, and passes them row by row to ShowFamilyPrices, which finds the table from
 * the member's own code. Fields of a table that has no member among the rows keep what they held.
 */
#include "FamilyPrices.h"

#include "Database.h"
#include "Form.h"
#include "PromotionalRows.h"
#include "SheetControls.h"

namespace precifix {
namespace {

const QString kFamilyPricesStatement = QStringLiteral(
    "Select Codigo, Codigo_Referencia as CodRef, %1 From Produtos Where (Codigo_Referencia = "
    ":Codigo)");

}  // namespace

void ShowFamilyPrices(Form& form, const FamilyPriceLine& line, bool outOfState) {
    const PriceTable table = TableOfCode(line.codigo);
    const PromotionalRow* row = PromotionalRowOf(table);
    // A code of a table without promotional controls has no link or value field to fill.
    if (!row) return;
    ControlOf(form, row->controls.codeLink).setText(QString::number(line.codigo));
    // Slot by slot: out-of-state slot 1 stands beside store slot 1, except in
    // the 50000 table, whose single value is the store's 30-day price.
    const auto price = [&](int outOfStateSlot, int storeSlot) {
        // Slots count from 1 and the array from 0: price(1, 2) reads prices[0] out of state and
        // prices[1] for the store.
        return line.prices[(outOfState ? outOfStateSlot : storeSlot) - 1];
    };
    const auto show = [&](NumberField field, double value) {
        ControlOf(form, field).setNumber(value);
    };
    switch (table) {
        case PriceTable::T50000:
            show(NumberField::eVlr50, price(1, 2));
            break;
        case PriceTable::T60000:
            show(NumberField::eVlr60, price(1, 1));
            show(NumberField::eVlr602, price(2, 2));
            break;
        case PriceTable::T70000:
            show(NumberField::eVlr70, price(1, 1));
            break;
        case PriceTable::T80000:
            show(NumberField::eVlr80, price(1, 1));
            break;
        case PriceTable::T90000:
            show(NumberField::eVlr90, price(1, 1));
            break;
        case PriceTable::Normal:
            break;
    }
}

void ShowFamilyPricesOf(Form& form, db::Database& db, qint64 referenceCode, bool outOfState) {
    const QString columns = outOfState ? QStringLiteral("Quitara1, Quitara2, Quitara3, Quitara4")
                                       : QStringLiteral("Valdor1, Valdor2, Valdor3, Valdor4");
    // Has to match the column list above, as the loop builds the names Quitara1 to Quitara4 or
    // Valdor1 to Valdor4 from it.
    const QString prefix = outOfState ? QStringLiteral("Quitara") : QStringLiteral("Valdor");
    const db::Result rows =
        db.query(kFamilyPricesStatement.arg(columns), {{"Codigo", referenceCode}});
    for (const db::Row& r : rows) {
        FamilyPriceLine line{r["Codigo"].toInt64(), {}};
        for (int i = 0; i < 4; ++i) line.prices[i] = r[prefix + QString::number(i + 1)].toDouble();
        ShowFamilyPrices(form, line, outOfState);
    }
}

}  // namespace precifix
