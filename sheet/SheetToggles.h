#pragma once

namespace precifix {

class Form;

// The sheet's toggles and small buttons.
void chCalculadoClick(Form& sheet);  // "Exibir calculado"
void eRodapeClick(Form& sheet);      // "Exibir rodapé"
void Button2Click(Form& sheet);      // "Historico": shows the history panel
void Button8Click(Form& sheet);      // "&Fechar" of the history panel
void Button6Click(Form& sheet);      // "Sair" of the packaging panel

void BindSheetToggles(Form& sheet);

}  // namespace precifix
