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
    // What Tabela lists, shown: nothing is written back.
    form[controls.check].showChecked(listed);
    form[controls.link].setText(QString::number(line.codigo));
    // The lists are found once per window, however many codes are shown.
    const std::span<Control* const> values = form.controls(controls.values);
    for (size_t i = 0; i < values.size(); ++i)
        values[i]->setNumber(line.valdor[static_cast<size_t>(row->priceSlots[i] - 1)]);
    const std::span<Control* const> quantities = form.controls(controls.quantities);
    for (size_t i = 0; i < quantities.size(); ++i) quantities[i]->setNumber(line.quant[i]);
    for (Control* control : form.controls(row->enabledWhenTicked)) control->setEnabled(listed);
}

}  // namespace precifix
