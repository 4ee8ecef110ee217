#include "CodeInfo.h"

#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "PromotionalRows.h"

namespace precifix {

void ShowCodeInfo(Form& form, const CodeInfoLine& line, bool listed) {
    const PromotionalRow* row = PromotionalRowOf(TableOfCode(line.codigo));
    if (!row) {
        form[FooterCells::arrival[3]].setText(FormatMask(line.estoqueAtual, kQuantityMask));
        return;
    }
    form[row->checkBox].setChecked(listed);
    form[row->link].setText(QString::number(line.codigo));
    for (const ColumnField& f : row->prices) form[f.field].setNumber(line.valdor[f.column - 1]);
    for (const ColumnField& f : row->quantities) form[f.field].setNumber(line.quant[f.column - 1]);
    for (const QString& name : row->enabledWhenTicked) form[name].setEnabled(listed);
}

}  // namespace precifix
