/*
 * Fills a form with the controls of the catalogue in one pass, creating each under its parent and
 * giving it its starting state by kind and marks. A second step then sets what the catalogue loop
 * does not: geometry, combo items, a starting code and hints.
 */
#include "CalculationSheet.h"

#include "Form.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"

namespace precifix {

// The list is built on the first call and shared by reference afterwards.
const QStringList& StoreCodes() {
    static const QStringList codes = {"VALDOR", "RUVEX",   "TIBAÇUNA",   "CORVELO",   "SOLIMBAG",
                                      "ARUNDA", "PEDALUX", "KX-SOLIMBA", "KX-PIRAVA", "KXM-1",
                                      "KXN-1",  "TRAVONA", "MUTIRA"};
    return codes;
}

Form& BuildCalculationSheet(Form& form) {
    form.setCaption("Formulário Padrão");
    form.setClientSize(QSize(970, 564));

    // Parents come before their children in the catalogue.
    std::array<Control*, kSheetControlCount> containers{};
    // Counts the entries that are neither number edits nor check boxes; those two kinds take no
    // slot and cannot be parents. The third other entry lands in containers[2], however many
    // number edits precede it, so IndexOf must number the controls in this same order.
    std::size_t other = 0;
    for (const SheetEntry& e : kSheetCatalogue) {
        Control& c = form.add(e.name, e.kind, e.parent ? containers[IndexOf(*e.parent)] : nullptr);
        const QString caption = QString::fromUtf8(e.caption);
        switch (e.kind) {
            case ControlKind::NumberEdit:
                // Edits keep the caption as a label, since their text is the value; the default
                // case shows it as the text itself.
                c.setLabel(caption);
                c.setFormat(e.format);
                c.setNumber(0);
                break;
            case ControlKind::Edit:
                c.setLabel(caption);
                break;
            case ControlKind::DatePicker:
                c.setDate(QDate::currentDate());
                break;
            default:
                c.setText(caption);
                break;
        }
        c.setReadOnly(e.marks & kReadOnly);
        c.setTabStop(!(e.marks & kNoTab));
        if (e.marks & kHidden) c.setVisible(false);
        if (e.marks & kChecked) c.setChecked(true);
        if (e.kind != ControlKind::NumberEdit && e.kind != ControlKind::CheckBox)
            containers[other++] = &c;
    }

    const SheetControls sheet(form);
    sheet[SheetControl::Grupo].setGeometry(QRect(0, 24, 962, 540));
    sheet[SheetControl::eLojas].setItems(StoreCodes());
    sheet[SheetControl::eCodigo].setText("0");
    sheet[SheetControl::eAutomatico].setItems({"SIM", "NAO"});
    sheet[SheetControl::panCompras].setGeometry(QRect(0, 0, 951, 678));
    // The controls' own hints.
    sheet[NumberField::ePromoComissao].setHint("Flag1");
    sheet[NumberField::ePromoNumerica].setHint("Flag2");
    sheet[SheetControl::btFlags].setHint("Flags");
    return form;
}

}  // namespace precifix
