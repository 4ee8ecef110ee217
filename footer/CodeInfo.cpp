/*
 * Shows one product line on the form. TableOfCode decides the place: a code without a promotional
 * row only sets Label15, while the others fill the controls named by their PromotionalRow, so the
 * price layout is data there, not branches here.
 */
#include "CodeInfo.h"

#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "PromotionalRows.h"
#include "SheetControls.h"

namespace precifix {

void ShowCodeInfo(Form& form, const CodeInfoLine& line, bool listed) {
    const PromotionalRow* row = PromotionalRowOf(TableOfCode(line.codigo));
    if (!row) {
        Control& stock = ControlOf(form, SheetControl::Label15);
        stock.setText(FormatMask(line.estoqueAtual, kQuantityMask));
        return;
    }
    const PromotionalTable& controls = row->controls;
    Control& link = ControlOf(form, controls.codeLink);
    // What Tabela lists, shown: nothing is written back.
    ControlOf(form, controls.checkBox).showChecked(listed);
    link.setText(QString::number(line.codigo));
    const std::span<const NumberField> values = controls.valueFields;
    for (size_t i = 0; i < values.size(); ++i) {
        // Slots count from 1 and the array from 0: table 50000 with slot 2 shows valdor[1], and
        // table 60000 with slots 1 and 2 shows valdor[0] and valdor[1].
        const auto slot = static_cast<size_t>(row->priceSlots[i]);
        ControlOf(form, values[i]).setNumber(line.valdor[slot - 1]);
    }
    const std::span<const NumberField> quantities = controls.quantityFields;
    for (size_t i = 0; i < quantities.size(); ++i)
        ControlOf(form, quantities[i]).setNumber(line.quant[i]);
    if (row->linkWithBox) link.setEnabled(listed);
    for (NumberField field : values) ControlOf(form, field).setEnabled(listed);
    for (NumberField field : quantities) ControlOf(form, field).setEnabled(listed);
}

}  // namespace precifix
