/*
 * Shows a fixed list of dated notes in a scrolling box above a panel with an "Ok" button. The
 * constructor builds every label from the constant table, so a new note needs only a new entry
 * there. The two handlers just end the modal window, each with its own result.
 */
#include "ULog.h"

#include "Keys.h"

namespace precifix {
namespace {

// Both texts are read as UTF-8; a "\n" in the note starts a new line within its label.
struct Entry {
    const char* heading;
    const char* note;
};

// Newest entry first.
const Entry kEntries[] = {
    {"23 de abril de 2015",
     "Para todos os produtos das lojas TIBAÇUNA e CORVELO, de SOLIMBA GRANDE e da Comercial, o "
     "CAT é de 100 %."},
    {"27 de Março de 2015",
     "Corrigida a atualização automática da loja RUVEX (antiga QUELMA): ao calcular para a "
     "VALDOR, os dados são enviados automaticamente para essa loja.\n"
     "Produtos com situação tributária do ICMS (CST) 60 (substituição tributária) abrem o campo "
     "SUBST. TRIBUTÁRIA para edição e bloqueiam o ICMS DE ENTRADA.\n"
     "Produtos com CST diferente de 60 bloqueiam o campo SUBST. TRIBUTÁRIA e abrem o ICMS DE "
     "ENTRADA para digitação."},
};

}  // namespace

TFrmLog::TFrmLog(UiPort& ui) : form_("TFrmLog", ui) {
    form_.setCaption("Atualizações do Sistema de Cálculo");
    form_.setClientSize(QSize(950, 529));

    Control& scroll = form_.add("ScrollBox1", ControlKind::ScrollBox);
    int label = 1;
    // One counter numbers headings and notes together: the first entry gets Label1 and Label2, the
    // second Label3 and Label4.
    for (const Entry& e : kEntries) {
        form_.add(QString("Label%1").arg(label++), ControlKind::Label, &scroll)
            .setText(QString::fromUtf8(e.heading));
        form_.add(QString("Label%1").arg(label++), ControlKind::Label, &scroll)
            .setText(QString::fromUtf8(e.note));
    }
    Control& bottom = form_.add("Panel1", ControlKind::Panel);
    Control& ok = form_.add("Button1", ControlKind::Button, &bottom);
    ok.setText("Ok");
    ok.onClick = [this] { Button1Click(); };
    form_.setFocus(ok);

    form_.onKeyDown = [this](int& key) { FormKeyDown(key); };
}

void TFrmLog::Button1Click() { form_.close(ModalResult::Ok); }

// Escape ends with Cancel, unlike the button's Ok; other keys pass through untouched.
void TFrmLog::FormKeyDown(int& key) {
    if (key != Key::Escape) return;
    key = 0;
    form_.close(ModalResult::Cancel);
}

}  // namespace precifix
