/*
 * Click handlers that show or hide parts of the sheet and then mostly place the focus, so the
 * clerk can go on from the keyboard.
 */
#include "SheetToggles.h"

#include "Form.h"

namespace precifix {

void chCalculadoClick(Form& sheet) {
    const bool calculated = sheet["chCalculado"].checked();
    // The calculate button is hidden while the box is ticked, as leaving a price field then runs
    // the calculation by itself; the three buttons below work only in that state.
    sheet["btCalcular"].setVisible(!calculated);
    for (const char* name : {"Button5", "btRepetir", "btGravar"})
        sheet[name].setEnabled(calculated);
    sheet.setFocus("eCodigo");
}

void eRodapeClick(Form& sheet) { sheet.setFocus("eCodigo"); }

void Button2Click(Form& sheet) {
    Control& history = sheet["Panel2"];
    history.setLeft(32);
    history.setVisible(true);
    // Focus goes to the button that closes the panel again.
    sheet.setFocus("Button8");
}

void Button8Click(Form& sheet) { sheet["Panel2"].setVisible(false); }

void Button6Click(Form& sheet) {
    sheet["panEmbalagem"].setVisible(false);
    sheet.setFocus("VlCalculado2");
}

void BindSheetToggles(Form& sheet) {
    sheet["chCalculado"].onClick = [&sheet] { chCalculadoClick(sheet); };
    sheet["eRodape"].onClick = [&sheet] { eRodapeClick(sheet); };
    sheet["Button2"].onClick = [&sheet] { Button2Click(sheet); };
    sheet["Button8"].onClick = [&sheet] { Button8Click(sheet); };
    sheet["Button6"].onClick = [&sheet] { Button6Click(sheet); };
}

}  // namespace precifix
