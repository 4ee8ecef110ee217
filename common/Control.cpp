/*
 * Holds the state of one control and reports each change to its form through changed(). Apart from
 * setItems and setFormat, the setters here return early on the value already held, so repeated
 * writes cause no notification. New state is stored before the form is told, and handlers such as
 * onChange or onClick run last. Number, date and combo box setters all end in text_, and number()
 * parses that text again on each call.
 */
#include "Control.h"

#include "Form.h"

#include <algorithm>

namespace precifix {

Control::Control(Form& form, QString name, ControlKind kind)
    : form_(form), name_(std::move(name)), kind_(kind) {}

void Control::changed() { form_.notify(this); }

void Control::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    selected_ = false;
    changed();
    // The text of these four kinds is a caption, so changing it runs no onChange.
    if (onChange && kind_ != ControlKind::Label && kind_ != ControlKind::Button &&
        kind_ != ControlKind::CheckBox && kind_ != ControlKind::RadioButton)
        onChange();
}

void Control::setLabel(const QString& label) {
    if (label_ == label) return;
    label_ = label;
    changed();
}

void Control::setHint(const QString& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    changed();
}

#define PRECIFIX_SETTER(Name, member, Type) \
    void Control::Name(Type v) {            \
        if (member == v) return;            \
        member = v;                         \
        changed();                          \
    }
PRECIFIX_SETTER(setEnabled, enabled_, bool)
PRECIFIX_SETTER(setReadOnly, readOnly_, bool)
PRECIFIX_SETTER(setTabStop, tabStop_, bool)
PRECIFIX_SETTER(setColor, color_, Rgb)
PRECIFIX_SETTER(setFontColor, fontColor_, Rgb)
PRECIFIX_SETTER(setRightToLeft, rightToLeft_, bool)
PRECIFIX_SETTER(setGeometry, geometry_, QRect)
#undef PRECIFIX_SETTER

void Control::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    // The test below asks the focused control, not this one, so hiding a panel also takes the
    // focus from an edit inside it. focused_ is written directly, so focusChanged is not emitted.
    changed();
    // A control that disappears gives up the focus without exit handlers,
    // as a hidden window does.
    if (!on && form_.focused() && !form_.focused()->showing()) form_.focused_ = nullptr;
}

// The rectangle is rebuilt with its old width because QRect::setLeft would move only the left edge
// and resize the control.
void Control::setLeft(int x) {
    setGeometry(QRect(x, geometry_.top(), geometry_.width(), geometry_.height()));
}
void Control::setTop(int y) {
    setGeometry(QRect(geometry_.left(), y, geometry_.width(), geometry_.height()));
}

void Control::setChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    if (on && kind_ == ControlKind::RadioButton) {
        for (const auto& other : form_.controls()) {
            if (other.get() != this && other->kind_ == ControlKind::RadioButton &&
                other->parent_ == parent_ && other->checked_) {
                // Written directly rather than through setChecked(false), so onClick runs only for
                // the button being checked. Radio buttons without a parent form one group.
                other->checked_ = false;
                other->changed();
            }
        }
    }
    changed();
    // Form::clickNow relies on this call and runs onClick itself only for a radio button already
    // checked.
    if (onClick) onClick();
}

void Control::showChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    changed();
}

void Control::setItems(const QStringList& items) {
    items_ = items;
    // The selection is kept by position, not by item: index 2 shows the third of the new items, or
    // becomes -1 with empty text if there are only two.
    if (itemIndex_ >= items_.size()) itemIndex_ = -1;
    text_ = itemIndex_ >= 0 ? items_[itemIndex_] : QString();
    changed();
}

void Control::setItemIndex(int index) {
    // Clamped before the comparison, so index 5 in a list of three notifies nobody when nothing
    // was selected.
    if (index < -1 || index >= items_.size()) index = -1;
    if (itemIndex_ == index) return;
    itemIndex_ = index;
    text_ = index >= 0 ? items_[index] : QString();
    changed();
}

void Control::setModel(QAbstractItemModel* model) {
    if (model_ == model) return;
    model_ = model;
    changed();
}

void Control::setCurrentRow(int row) {
    if (currentRow_ == row) return;
    currentRow_ = row;
    changed();
}

void Control::setDate(QDate date) {
    if (date_ == date) return;
    date_ = date;
    // Bypasses setText, so onChange runs once, below.
    text_ = date.toString("dd/MM/yyyy");
    changed();
    if (onChange) onChange();
}

// The text already shown is not rewritten; showInFormat or setNumber does that.
void Control::setFormat(NumberFormat format) {
    format_ = format;
    changed();
}

long double Control::number() const {
    const auto v = ParseNumber(text_);
    if (!v) throw FieldReadError::OfText(text_);
    return *v;
}

void Control::setNumber(long double value) {
    setNumberText(FormatNumberChars(value, format_.places(), format_.kind == NumberKind::Money));
}

void Control::setNumberText(std::string_view chars) {
    // Resets write the number a field already shows, often: no text to make then.
    if (text_ == QLatin1StringView(chars.data(), static_cast<qsizetype>(chars.size()))) return;
    setText(QString::fromLatin1(chars.data(), static_cast<qsizetype>(chars.size())));
}

qint64 Control::integer() const { return static_cast<qint64>(number()); }

bool Control::acceptsText(const QString& text) const {
    // A text that only lacks its last digit ("-", ",", "12,") is on its way
    // to a number; a second sign or comma never is.
    return ParseNumber(text) || ParseNumber(text + u'0');
}

void Control::showInFormat() {
    if (kind_ != ControlKind::NumberEdit) return;
    const auto value = ParseNumber(text_);
    if (!value) return;
    int decimals = format_.places();
    if (const qsizetype comma = text_.indexOf(u','); comma >= 0) {
        qsizetype typed = 0;
        for (qsizetype i = comma + 1; i < text_.size() && text_[i].isDigit(); ++i) ++typed;
        // With two places, "1,2345" keeps its four decimals and "1,5" is written with two.
        decimals = std::max(decimals, static_cast<int>(typed));
    }
    // setText drops the selection when the text changes, so it is remembered and restored.
    const bool selected = selected_;
    setText(FormatNumber(*value, decimals, format_.kind == NumberKind::Money));
    if (selected) selectAll();
}

void Control::selectAll() {
    if (selected_) return;
    selected_ = true;
    changed();
}

void Control::clearSelection() {
    if (!selected_) return;
    selected_ = false;
    changed();
}

bool Control::showing() const { return visible_ && (!parent_ || parent_->showing()); }

bool Control::focusable() const {
    if (!showing() || !enabled_) return false;
    // showing() has covered the parents' visibility but not their enabled state: a disabled panel
    // blocks its children even though their own enabled() stays true.
    for (Control* p = parent_; p; p = p->parent_)
        if (!p->enabled_) return false;
    switch (kind_) {
        case ControlKind::Label:
        case ControlKind::Panel:
        case ControlKind::GroupBox:
        case ControlKind::ScrollBox:
            return false;
        default:
            return true;
    }
}

}  // namespace precifix
