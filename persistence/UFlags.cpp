/*
 * Builds a small dialog that edits three numbers and one letter. The caller fills it with
 * setValues, shows its form and reads values() back. The buttons only close the form with a
 * result, so the caller must look at that result before using the values. The handlers capture
 * this, so the object must stay where it was built while they can still be called.
 */
#include "UFlags.h"

#include "Keys.h"
#include "NumberText.h"

namespace precifix {

namespace {

constexpr const char* kFlagEdits[] = {"eFlag1", "eFlag2", "eFlag3"};
constexpr qsizetype kFlagLength = 3;

}  // namespace

TFormFlags::TFormFlags(UiPort& ui) : form_("TFormFlags", ui) {
    form_.setCaption("Flags");
    form_.setClientSize(QSize(238, 222));
    int n = 1;
    for (const char* name : kFlagEdits) {
        Control& edit = form_.add(name, ControlKind::Edit);
        edit.setLabel(QString("Flag %1").arg(n++));
        edit.onKeyPress = [this, &edit](QChar& key) { eFlagKeyPress(edit, key); };
    }
    Control& abc = form_.add("eFlagAbc", ControlKind::ComboBox);
    abc.setLabel("Flag ABC");
    // The empty first item stands for no letter, which puts "A" at index 1 and "Z" at 26.
    QStringList letters{QString()};
    for (char letter = 'A'; letter <= 'Z'; ++letter) letters << QString(QChar(letter));
    abc.setItems(letters);
    abc.onKeyPress = [this](QChar& key) { eFlagAbcKeyPress(key); };
    Control& ok = form_.add("btOk", ControlKind::Button);
    ok.setText("Ok");
    ok.onClick = [this] { btOkClick(); };
    Control& cancel = form_.add("Button2", ControlKind::Button);
    cancel.setText("Cancelar");
    cancel.onClick = [this] { Button2Click(); };
    form_.setFocus(kFlagEdits[0]);
}

void TFormFlags::setValues(const PromotionFlagValues& values) {
    form_["eFlag1"].setText(QString::number(values.flag1));
    form_["eFlag2"].setText(QString::number(values.flag2));
    form_["eFlag3"].setText(QString::number(values.flag3));
    Control& abc = form_["eFlagAbc"];
    // A letter that is not in the list gives index -1, which values() reads back as an empty
    // letter.
    abc.setItemIndex(static_cast<int>(abc.items().indexOf(values.flagAbc)));
}

void TFormFlags::setWritable(bool writable) {
    for (const char* name : kFlagEdits) form_[name].setReadOnly(!writable);
    form_["eFlagAbc"].setReadOnly(!writable);
    form_["btOk"].setVisible(writable);
}

PromotionFlagValues TFormFlags::values() const {
    auto flag = [this](const char* name) {
        return static_cast<int>(ParseInteger(form_[name].text()).value_or(0));
    };
    const Control& abc = form_["eFlagAbc"];
    return {flag("eFlag1"), flag("eFlag2"), flag("eFlag3"),
            abc.itemIndex() > 0 ? abc.text() : QString()};
}

void TFormFlags::eFlagKeyPress(Control& field, QChar& key) {
    if (key == KeyChar::Return) {
        // The key is passed by reference: setting it to null is how a handler drops a keystroke.
        key = QChar();
        form_.focusNext();
        return;
    }
    if (key == KeyChar::Back) return;
    // The limit is lifted while text is selected, because typing then replaces it: with "123" in
    // the field and nothing selected, a further "4" is dropped.
    const bool full = !field.selected() && field.text().size() >= kFlagLength;
    if (key < u'0' || key > u'9' || full) key = QChar();
}

void TFormFlags::eFlagAbcKeyPress(QChar& key) {
    if (key != KeyChar::Return) return;
    key = QChar();
    form_.focusNext();
}

void TFormFlags::btOkClick() { form_.close(ModalResult::Ok); }

void TFormFlags::Button2Click() { form_.close(ModalResult::Cancel); }

}  // namespace precifix
