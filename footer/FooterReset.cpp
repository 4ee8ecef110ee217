#include "FooterReset.h"

#include "Form.h"
#include "SheetCatalogue.h"

namespace precifix {

void FooterReset(Form& sheet) {
    static const QString zero = QStringLiteral("0");
    for (Control* cell : sheet.controls(kArrivalCells)) cell->setText(QString());
    for (Control* cell : sheet.controls(kFooterGridCells)) cell->setText(zero);
    for (const PromotionalTable& t : kPromotionalTables)
        for (Control* field : sheet.controls(t.values)) field->setNumber(0);
    for (const PromotionalTable& t : kPromotionalTables)
        for (Control* field : sheet.controls(t.quantities)) field->setNumber(0);
    for (const PromotionalTable& t : kPromotionalTables) sheet[t.link].setText(QString());
    // Shown unticked: the reset removes no table row.
    for (const PromotionalTable& t : kPromotionalTables) sheet[t.check].showChecked(false);
}

}  // namespace precifix
