#include "PromotionalControls.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "PromotionalTables.h"

namespace precifix {
namespace {

void EnableTable(Form& sheet, const PromotionalTable& t, bool on) {
    sheet[t.check].setEnabled(on);
    sheet[t.link].setEnabled(on);
    for (Control* field : sheet.controls(t.values)) field->setEnabled(on);
    for (Control* field : sheet.controls(t.quantities)) field->setEnabled(on);
}

}  // namespace

void PromotionalReset(Form& sheet) {
    for (const PromotionalTable& t : kPromotionalTables) {
        sheet[t.check].showChecked(false);
        EnableTable(sheet, t, false);
    }
}

void PromotionalEnable(Form& sheet, ModuleFlags& flags) {
    flags.tableWrite = false;
    for (const PromotionalTable& t : kPromotionalTables) EnableTable(sheet, t, true);
}

}  // namespace precifix
