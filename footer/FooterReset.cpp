/*
 * Puts the footer's controls back to their starting state by going through the sheet's control
 * lists one after another.
 */
#include "FooterReset.h"

#include "Form.h"
#include "PromotionalRows.h"
#include "SheetControls.h"

namespace precifix {

void FooterReset(Form& sheet) {
    static const QString zero = QStringLiteral("0");
    for (Control* cell : ControlsOf<kArrivalCellControls>(sheet)) cell->setText(QString());
    // FooterGrid starts its sums from these texts, so leftover figures would be added to the next
    // store's.
    for (Control* cell : ControlsOf<kFooterGridCellControls>(sheet)) cell->setText(zero);
    for (Control* field : ControlsOf<kPromotionalFields>(sheet)) field->setNumber(0);
    for (const PromotionalTable& t : kPromotionalTables)
        ControlOf(sheet, t.codeLink).setText(QString());
    // Shown unticked: the reset removes no table row.
    for (const PromotionalTable& t : kPromotionalTables)
        ControlOf(sheet, t.checkBox).showChecked(false);
}

}  // namespace precifix
