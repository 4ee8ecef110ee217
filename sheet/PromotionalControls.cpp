/*
 * Switches the five promotional tables off or on by walking kPromotionalTables, with EnableTable
 * keeping each table's check box, code link and fields in the same state.
 */
#include "PromotionalControls.h"

#include "Form.h"
#include "ModuleFlags.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"

namespace precifix {
namespace {

void EnableTable(Form& sheet, const PromotionalTable& t, bool on) {
    ControlOf(sheet, t.checkBox).setEnabled(on);
    ControlOf(sheet, t.codeLink).setEnabled(on);
    for (const NumberField field : t.valueFields) ControlOf(sheet, field).setEnabled(on);
    // Table 90000 has no quantity fields, so this loop does nothing for it.
    for (const NumberField field : t.quantityFields) ControlOf(sheet, field).setEnabled(on);
}

}  // namespace

void PromotionalReset(Form& sheet) {
    for (const PromotionalTable& t : kPromotionalTables) {
        ControlOf(sheet, t.checkBox).showChecked(false);
        EnableTable(sheet, t, false);
    }
}

void PromotionalEnable(Form& sheet, ModuleFlags& flags) {
    // Cleared before the check boxes become usable, so they start with their row writing switched
    // off.
    flags.tableWrite = false;
    for (const PromotionalTable& t : kPromotionalTables) EnableTable(sheet, t, true);
}

}  // namespace precifix
