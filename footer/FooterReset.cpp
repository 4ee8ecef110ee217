#include "FooterReset.h"

#include "FooterCells.h"
#include "Form.h"
#include "PromotionalTables.h"

namespace precifix {

void FooterReset(Form& sheet) {
    static const QString zero = QStringLiteral("0");
    for (const char* name : kArrivalCells) sheet[name].setText(QString());
    for (const char* name : kFooterGridCells) sheet[name].setText(zero);
    for (const PromotionalTable& t : kPromotionalTables)
        for (const char* name : t.values) sheet[name].setNumber(0);
    for (const PromotionalTable& t : kPromotionalTables)
        for (const char* name : t.quantities) sheet[name].setNumber(0);
    for (const PromotionalTable& t : kPromotionalTables) sheet[t.link].setText(QString());
    for (const PromotionalTable& t : kPromotionalTables) sheet[t.check].setChecked(false);
}

}  // namespace precifix
