/*
 * Reacts to the sheet's check boxes and panel buttons by showing, hiding or enabling controls and,
 * except in Button8Click, by placing the focus. BindSheetToggles assigns the handlers as lambdas
 * that hold the window by reference, so the window must outlive these bindings.
 */
#include "SheetToggles.h"

#include "Form.h"
#include "SheetControls.h"

namespace precifix {
namespace {

// Offered only while "Exibir calculado" is ticked.
constexpr std::array kCalculatedButtons = {SheetControl::Button5, SheetControl::btRepetir,
                                           SheetControl::btGravar};

}  // namespace

void chCalculadoClick(Form& sheet) {
    // Ticked hides btCalcular and enables the three buttons; unticked does the reverse, so a click
    // never leaves both sides on offer.
    const bool calculated = ControlOf(sheet, CheckBox::chCalculado).checked();
    ControlOf(sheet, SheetControl::btCalcular).setVisible(!calculated);
    for (Control* button : ControlsOf<kCalculatedButtons>(sheet)) button->setEnabled(calculated);
    sheet.setFocus(ControlOf(sheet, SheetControl::eCodigo));
}

// Only takes the focus back to the code field; the state of the box is not read.
void eRodapeClick(Form& sheet) { sheet.setFocus(ControlOf(sheet, SheetControl::eCodigo)); }

void Button2Click(Form& sheet) {
    Control& history = ControlOf(sheet, SheetControl::Panel2);
    // Placed before it is shown, so the panel does not appear at its old position first.
    history.setLeft(32);
    history.setVisible(true);
    sheet.setFocus(ControlOf(sheet, SheetControl::Button8));
}

// Sets no focus itself, unlike Button6Click, which sends it to a field of the sheet.
void Button8Click(Form& sheet) { ControlOf(sheet, SheetControl::Panel2).setVisible(false); }

void Button6Click(Form& sheet) {
    ControlOf(sheet, SheetControl::panEmbalagem).setVisible(false);
    sheet.setFocus(ControlOf(sheet, NumberField::VlCalculado2));
}

void BindSheetToggles(Form& sheet) {
    ControlOf(sheet, CheckBox::chCalculado).onClick = [&sheet] { chCalculadoClick(sheet); };
    ControlOf(sheet, CheckBox::eRodape).onClick = [&sheet] { eRodapeClick(sheet); };
    ControlOf(sheet, SheetControl::Button2).onClick = [&sheet] { Button2Click(sheet); };
    ControlOf(sheet, SheetControl::Button8).onClick = [&sheet] { Button8Click(sheet); };
    ControlOf(sheet, SheetControl::Button6).onClick = [&sheet] { Button6Click(sheet); };
}

}  // namespace precifix
