/*
 * Writes one product code into the footer: a normal code fills the stock label, a promotional code
 * fills the controls of its own table.
 */
#include "CodeInfo.h"

#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "PromotionalRows.h"

namespace precifix {

void ShowCodeInfo(Form& form, const CodeInfoLine& line, bool listed) {
    const PromotionalRow* row = PromotionalRowOf(TableOfCode(line.codigo));
    if (!row) {
        form["Label15"].setText(FormatMask(line.estoqueAtual, kQuantityMask));
        return;
    }
    const PromotionalTable& controls = row->controls;
    form[controls.check].setChecked(listed);
    form[controls.link].setText(QString::number(line.codigo));
    // Price slots count from 1 and the array from 0: slot 2 reads valdor[1], which is Valdor2.
    for (size_t i = 0; i < controls.values.size(); ++i)
        form[controls.values[i]].setNumber(line.valdor[row->priceSlots[i] - 1]);
    for (size_t i = 0; i < controls.quantities.size(); ++i)
        form[controls.quantities[i]].setNumber(line.quant[i]);
    for (const QString& name : row->enabledWhenTicked) form[name].setEnabled(listed);
}

}  // namespace precifix
