#include "Form.h"

#include "Keys.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace precifix {

Form::Form(QString name, UiPort& ui) : name_(std::move(name)), ui_(ui) {}

Form::~Form() = default;

void Form::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    emit captionChanged(caption);
}

Control& Form::add(const QString& name, ControlKind kind, Control* parent) {
    if (find(name)) throw std::logic_error("duplicate control " + name.toStdString());
    controls_.push_back(std::make_unique<Control>(*this, name, kind));
    Control& c = *controls_.back();
    byName_.emplace(name, &c);
    c.setParent(parent);
    tabOrder_.push_back(&c);
    return c;
}

namespace {

// FNV-1a over the UTF-16 units, so that a Latin-1 name hashes as its QString.
char16_t Unit(QChar c) { return c.unicode(); }
char16_t Unit(char c) { return static_cast<unsigned char>(c); }

template <class Units>
size_t HashUnits(const Units& name) {
    size_t h = 14695981039346656037ULL;
    for (const auto unit : name) {
        h ^= Unit(unit);
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace

size_t Form::NameHash::operator()(QStringView name) const { return HashUnits(name); }
size_t Form::NameHash::operator()(QLatin1StringView name) const { return HashUnits(name); }

Control* Form::find(const QString& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

namespace {

// Names kept in the address cache: ASCII without NUL, so that comparing
// them unit by unit stops at the end of a shorter text.
bool Cacheable(const QString& name) {
    return std::all_of(name.begin(), name.end(),
                       [](QChar c) { return c.unicode() != 0 && c.unicode() < 0x80; });
}

// Whether `name` is `own` (a cacheable name), without measuring it first: a
// shorter text or one beyond ASCII differs at its NUL or at that byte.
bool IsNamed(const QString& own, const char* name) {
    const QChar* units = own.constData();
    for (qsizetype i = 0; i < own.size(); ++i)
        if (units[i].unicode() != static_cast<unsigned char>(name[i])) return false;
    return name[own.size()] == 0;
}

}  // namespace

Control* Form::find(const char* name) const {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name));
    // Fibonacci hashing: the top 10 bits pick one of the 1024 slots.
    Recent& recent = recent_[(address * 0x9E3779B97F4A7C15ULL) >> 54];
    if (recent.name == name && IsNamed(recent.control->name(), name)) return recent.control;
    Control* found = findByName(name);
    if (found && Cacheable(found->name())) recent = {name, found};
    return found;
}

Control* Form::findByName(const char* name) const {
    const QLatin1StringView latin1(name);
    for (const char c : latin1)
        if (static_cast<unsigned char>(c) >= 0x80) return find(QString::fromUtf8(name));
    const auto it = byName_.find(latin1);
    return it == byName_.end() ? nullptr : it->second;
}

Control& Form::control(const QString& name) const {
    if (Control* c = find(name)) return *c;
    throw std::out_of_range("no control named " + name.toStdString() + " in " +
                            name_.toStdString());
}

Control& Form::control(const char* name) const {
    if (Control* c = find(name)) return *c;
    return control(QString::fromUtf8(name));  // throws, naming it
}

std::span<Control* const> Form::controls(std::span<const char* const> names) const {
    // An array at a known address still holding the same name pointers is
    // the same list: a reused address with other names is looked up anew.
    FoundList& list = lists_[names.data()];
    if (!std::equal(names.begin(), names.end(), list.names.begin(), list.names.end())) {
        std::vector<Control*> found;
        found.reserve(names.size());
        for (const char* name : names) found.push_back(&control(name));
        list = {{names.begin(), names.end()}, std::move(found)};
    }
    // Controls are never removed: the pointers stay good for the window's life.
    return list.controls;
}

void Form::setTabOrder(const QStringList& names) {
    std::vector<Control*> order;
    for (const QString& n : names) order.push_back(&control(n));
    // Controls not named keep their relative order after the named ones.
    for (Control* c : tabOrder_)
        if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    tabOrder_ = std::move(order);
}

template <class F>
void Form::userAction(F&& action) {
    const bool outermost = actionDepth_ == 0 && onException;
    ++actionDepth_;
    try {
        action();
    } catch (const std::exception& e) {
        --actionDepth_;
        if (!outermost) throw;
        onException(e);
        return;
    } catch (...) {
        --actionDepth_;
        throw;
    }
    --actionDepth_;
}

bool Form::setFocus(Control& target) {
    bool result = false;
    userAction([&] { result = setFocusNow(target); });
    return result;
}

bool Form::setFocusNow(Control& target) {
    if (focused_ == &target) return true;
    if (!target.focusable()) return false;
    Control* old = focused_;
    if (old && old != exiting_) {
        // The exit handler runs while the old control still has the focus; it
        // may move the focus itself, and then that move wins. Such a move does
        // not leave the control a second time.
        Control* outer = exiting_;
        exiting_ = old;
        try {
            if (old->onExit) old->onExit();
        } catch (...) {
            exiting_ = outer;
            throw;
        }
        exiting_ = outer;
        if (focused_ != old) return focused_ == &target;
    }
    moveFocusTo(target);
    if (target.onEnter) target.onEnter();
    return focused_ == &target;
}

void Form::moveFocusTo(Control& target) {
    if (focused_ && focused_ != &target) {
        focused_->clearSelection();
        // A number left shows in its field's format, whatever was typed.
        focused_->showInFormat();
    }
    focused_ = &target;
    // Edits select their whole text when they take the focus, so what the
    // clerk types replaces it.
    if (target.kind() == ControlKind::Edit || target.kind() == ControlKind::NumberEdit ||
        target.kind() == ControlKind::SpinBox)
        target.selectAll();
    emit focusChanged(focused_);
}

bool Form::placeCaret(Control& target) {
    if (!target.focusable()) return false;
    moveFocusTo(target);
    return true;
}

Control* Form::nextTabStop(Control* from, bool forward) const {
    if (tabOrder_.empty()) return nullptr;
    const auto n = static_cast<qsizetype>(tabOrder_.size());
    qsizetype start = -1;
    if (from) {
        auto it = std::find(tabOrder_.begin(), tabOrder_.end(), from);
        if (it != tabOrder_.end()) start = it - tabOrder_.begin();
    }
    if (start < 0) start = forward ? n - 1 : 0;
    for (qsizetype step = 1; step <= n; ++step) {
        const qsizetype i = ((start + (forward ? step : -step)) % n + n) % n;
        Control* c = tabOrder_[i];
        if (c != from && c->tabStop() && c->focusable()) return c;
    }
    return nullptr;
}

void Form::focusNext(bool forward) {
    if (Control* next = nextTabStop(focused_, forward)) setFocus(*next);
}

void Form::pressKey(int key, QChar ch) {
    userAction([&] { pressKeyNow(key, ch); });
}

void Form::pressKeyNow(int key, QChar ch) {
    Control* target = focused_;
    if (key == Key::Tab) {
        focusNext(true);
        return;
    }
    if (keyPreview && onKeyDown) onKeyDown(key);
    if (key != 0 && target && target->onKeyDown) target->onKeyDown(key);
    if (key == 0 || ch.isNull()) return;
    if (keyPreview && onKeyPress) onKeyPress(ch);
    if (!ch.isNull() && target && target->onKeyPress) target->onKeyPress(ch);
    if (ch.isNull() || !target) return;
    typeCharacter(*target, ch);
}

void Form::typeCharacter(Control& c, QChar ch) {
    // What the control itself does with a character nobody consumed.
    switch (c.kind()) {
        case ControlKind::Button:
            if (ch == KeyChar::Return || ch == u' ') clickNow(c, false);
            return;
        case ControlKind::CheckBox:
            if (ch == u' ') clickNow(c, false);
            return;
        case ControlKind::Edit:
        case ControlKind::NumberEdit:
        case ControlKind::SpinBox:
            break;
        default:
            return;
    }
    if (c.readOnly() || !c.enabled()) return;
    QString text;
    if (ch == KeyChar::Back) {
        if (c.selected())
            text = QString();
        else if (!c.text().isEmpty())
            text = c.text().left(c.text().size() - 1);
        else
            return;
    } else {
        if (ch < u' ') return;  // Enter, Esc and other controls type nothing
        if (c.kind() == ControlKind::NumberEdit) {
            // Numeric edits accept only the characters of their kind.
            const bool integer = c.format().kind == NumberKind::Integer;
            if (!(ch.isDigit() || ch == u'-' || (!integer && (ch == u',' || ch == u'.')))) return;
        }
        text = c.selected() ? QString(ch) : c.text() + ch;
    }
    // A number field never shows what it cannot read: a sign in the middle
    // or a second comma is refused as it is typed.
    if (c.kind() == ControlKind::NumberEdit && !c.acceptsText(text)) return;
    if (text != c.text()) c.setEdited();
    c.setText(text);
    c.clearSelection();  // also when the typed text equals the selected one
}

void Form::type(Control& control, const QString& text) {
    userAction([&] {
        if (control.readOnly() || !control.enabled()) return;
        // Typing replaces the contents: start from a selected field.
        control.selectAll();
        for (QChar ch : text) {
            QChar k = ch;
            if (control.onKeyPress) control.onKeyPress(k);
            if (k.isNull() || k < u' ') continue;
            typeCharacter(control, k);
        }
        if (text.isEmpty()) {
            if (!control.text().isEmpty()) control.setEdited();
            control.setText(QString());
        }
    });
}

void Form::click(Control& c) {
    userAction([&] { clickNow(c, true); });
}

void Form::clickNow(Control& c, bool withMouse) {
    if (!c.enabled() || !c.showing()) return;
    const bool box = c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::RadioButton;
    if (box && c.readOnly()) return;
    if (withMouse && c.onMouseDown) c.onMouseDown();
    switch (c.kind()) {
        case ControlKind::CheckBox:
            c.setChecked(!c.checked());  // runs onClick
            return;
        case ControlKind::RadioButton:
            if (!c.checked())
                c.setChecked(true);
            else if (c.onClick)
                c.onClick();
            return;
        default:
            if (c.onClick) c.onClick();
    }
}

void Form::selectItem(Control& combo, const QString& item) {
    const int index = static_cast<int>(combo.items().indexOf(item));
    if (index < 0)
        throw std::invalid_argument("no item " + item.toStdString() + " in " +
                                    combo.name().toStdString());
    if (combo.readOnly()) return;
    userAction([&] {
        combo.setItemIndex(index);
        if (combo.onClick) combo.onClick();
        if (combo.onChange) combo.onChange();
    });
}

void Form::selectRow(Control& grid, int row) {
    if (!grid.model() || row < 0 || row >= grid.model()->rowCount())
        throw std::invalid_argument("no row " + std::to_string(row + 1) + " in " +
                                    grid.name().toStdString());
    userAction([&] {
        grid.setCurrentRow(row);
        if (grid.onClick) grid.onClick();
    });
}

void Form::activate() {
    userAction([&] {
        if (onActivate) onActivate();
    });
}

void Form::close(ModalResult result) {
    modalResult_ = result;
    if (onClose) onClose();
    closed_ = true;
    emit windowClosed();
}

void Form::reopen() {
    closed_ = false;
    modalResult_ = ModalResult::None;
}

}  // namespace precifix
