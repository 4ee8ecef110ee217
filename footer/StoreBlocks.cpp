/*
 * Builds the five store blocks inside panCompras and later fills one of them from the footer.
 * Names are the only tie between the two: each copied cell, link and field has a twin in every
 * block whose name ends in the block's suffix. addTo and copyFooter therefore walk the same name
 * lists, and addTo has to run first, on a form that already holds panCompras and the footer's own
 * controls.
 */
#include "StoreBlocks.h"

#include "FooterGrid.h"
#include "Form.h"
#include "PromotionalRows.h"

namespace precifix {

namespace {

// Shown headings, in the same order as stores(); the fourth and fifth are spelled differently from
// their codes, so they cannot serve for a lookup.
const char* const kHeadings[] = {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBA GRANDE", "ARUNDÁ"};

QStringList LinkNames() {
    QStringList links;
    for (const PromotionalTable& table : kPromotionalTables) links << table.link;
    return links;
}

}  // namespace

const QStringList& StoreBlocks::stores() {
    static const QStringList codes = {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBAG", "ARUNDA"};
    return codes;
}

int StoreBlocks::blockOf(const QString& storeCode) {
    // indexOf gives -1 for an unknown code, which becomes 0; "CORVELO" at index 2 becomes block 3.
    // The match is exact, case included.
    return static_cast<int>(stores().indexOf(storeCode)) + 1;
}

void StoreBlocks::addTo(Form& form) {
    Control& panel = form["panCompras"];
    Control& scroll = form.add("ScrollBox1", ControlKind::ScrollBox, &panel);
    form.add("Edit1", ControlKind::Edit, &scroll);
    form.add("Edit4", ControlKind::Edit, &scroll);
    for (int block = 1; block <= 5; ++block) {
        const QString tail = suffix(block);
        Control& box = form.add("panBloco" + QString::number(block), ControlKind::Panel, &scroll);
        Control& heading = form.add("lblBloco" + QString::number(block), ControlKind::Label, &box);
        heading.setText(QString::fromUtf8(kHeadings[block - 1]));
        heading.setFontColor(kRed);
        for (const QString& name : GridCells::copied()) {
            Control& cell = form.add(name + tail, ControlKind::Label, &box);
            cell.setText(form[name].text());
        }
        for (int row = 0; row < GridCells::kPeriods; ++row)
            form.add(GridCells::margin[row] + tail, ControlKind::Label, &box).setText("0,0");
        for (const QString& link : LinkNames()) form.add(link + tail, ControlKind::Label, &box);
        // The block's fields only show the store's values; saving works on
        // the sheet's own fields.
        for (const QString& name : PromotionalFields()) {
            Control& field = form.add(name + tail, ControlKind::NumberEdit, &box);
            field.setFormat(form[name].format());
            field.setReadOnly(true);
            field.setTabStop(false);
            field.setNumber(0);
        }
        if (block == 3) form.add("Edit3", ControlKind::Edit, &scroll);
    }
    form.add("Edit2", ControlKind::Edit, &scroll);
}

void StoreBlocks::copyFooter(Form& form, int block) {
    // Takes the 0 of blockOf, so a store without a block is passed over.
    if (block < 1 || block > 5) return;
    const QString tail = suffix(block);
    for (const QString& name : GridCells::copied()) form[name + tail].setText(form[name].text());
    for (const QString& link : LinkNames()) {
        Control& copy = form[link + tail];
        copy.setText(form[link].text());
        copy.setEnabled(form[link].enabled());
    }
    for (const QString& name : PromotionalFields()) form[name + tail].setText(form[name].text());
    // Comes last because the margins are worked out for the block just filled.
    FooterGrid(form).writeMargins(tail);
}

}  // namespace precifix
