#pragma once

#include "Control.h"

#include <QLatin1StringView>
#include <QObject>
#include <QSize>
#include <QStringView>

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace precifix {

class UiPort;

enum class ModalResult { None, Ok, Cancel, Yes, No, Close };

// A headless window: its controls in tab order, the focus, key preview and
// the user's actions (focus, keys, clicks, typing, picking). Views and the
// session driver both act on a window only through these calls, so every
// behaviour can be driven without a display.
class Form : public QObject {
    Q_OBJECT
public:
    Form(QString name, UiPort& ui);
    ~Form() override;

    const QString& name() const { return name_; }
    UiPort& ui() const { return ui_; }

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Design client area; the view may be larger (maximised, embedded).
    QSize clientSize() const { return clientSize_; }
    void setClientSize(QSize size) { clientSize_ = size; }

    // Controls are kept in the order they are added; that order is the tab
    // order unless setTabOrder changes it.
    Control& add(const QString& name, ControlKind kind, Control* parent = nullptr);
    Control* find(const QString& name) const;
    Control& control(const QString& name) const;  // throws std::out_of_range
    Control& operator[](const QString& name) const { return control(name); }
    // The same for names written in the code, found without making a QString.
    Control* find(const char* name) const;
    Control& control(const char* name) const;
    Control& operator[](const char* name) const { return control(name); }
    // The controls of a list of names, in its order, found once per window:
    // for the name arrays written in the code, whose texts never change.
    // Throws std::out_of_range for a name the window lacks.
    std::span<Control* const> controls(std::span<const char* const> names) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    void setTabOrder(const QStringList& names);
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }

    Control* focused() const { return focused_; }
    // Moves the focus: the exit handler of the control that had it runs, then
    // the enter handler of the new one. A control that cannot take the focus
    // keeps it where it was; returns whether the focus is now on `target`.
    bool setFocus(Control& target);
    bool setFocus(const QString& name) { return setFocus(control(name)); }
    bool setFocus(const char* name) { return setFocus(control(name)); }
    // Puts the focus in `target` as setFocus does, without the handlers of a
    // focus move: for a step that has already done what leaving one field
    // and entering another would do. False when `target` cannot take it.
    bool placeCaret(Control& target);
    // Next or previous tab stop after `from` (the focused control by default),
    // wrapping around; nullptr when there is none.
    Control* nextTabStop(Control* from, bool forward) const;
    void focusNext(bool forward = true);

    // User actions.
    // A key press: the window's key preview sees the key first (onKeyDown,
    // then onKeyPress), then the control that had the focus when the key was
    // pressed; a character nobody consumed is typed into that control.
    void pressKey(int key, QChar ch = QChar());
    // Typing a whole text into a field: each character passes the field's
    // key filter; the text replaces the field's contents.
    void type(Control& control, const QString& text);
    // A click with the mouse: the control's onMouseDown runs first. Space or
    // Enter on a focused button or box clicks it without a mouse press.
    void click(Control& control);
    void selectItem(Control& combo, const QString& item);  // throws on unknown item
    // Picking a grid's row (from 0): the row becomes current, then onClick
    // runs. Throws for a row the grid's model does not have.
    void selectRow(Control& grid, int row);

    // Window events.
    void activate();
    void close(ModalResult result = ModalResult::Close);
    bool closed() const { return closed_; }
    void reopen();
    ModalResult modalResult() const { return modalResult_; }

    // Failures escaping a user action (focus move, key, click, typing, pick)
    // end that action and go here, as unhandled exceptions of a window's
    // message loop do. Failures inside nested handler calls travel up to the
    // outermost action first. Without a handler they propagate to the caller.
    std::function<void(const std::exception& failure)> onException;

    bool keyPreview = true;
    std::function<void(int& key)> onKeyDown;
    std::function<void(QChar& key)> onKeyPress;
    std::function<void()> onActivate;
    std::function<void()> onClose;

signals:
    void controlChanged(precifix::Control* control);
    void focusChanged(precifix::Control* control);
    void captionChanged(const QString& caption);
    void windowClosed();

private:
    friend class Control;
    // Runs `action` as a user action: the outermost one catches failures.
    template <class F>
    void userAction(F&& action);
    bool setFocusNow(Control& target);
    // The focus on `target`, as the user sees it move, without handlers.
    void moveFocusTo(Control& target);
    Control* findByName(const char* name) const;
    void pressKeyNow(int key, QChar ch);
    int actionDepth_ = 0;
    Control* exiting_ = nullptr;  // whose exit handler is running
    void notify(Control* c) { emit controlChanged(c); }
    void typeCharacter(Control& c, QChar ch);
    void clickNow(Control& c, bool withMouse);

    QString name_;
    UiPort& ui_;
    QString caption_;
    QSize clientSize_;
    std::vector<std::unique_ptr<Control>> controls_;
    // The controls by exact name: the window has hundreds and the handlers
    // look them up by name all the time, mostly by names written in the code.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const;
        size_t operator()(QLatin1StringView name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
        bool operator()(QLatin1StringView a, QStringView b) const { return a == b; }
        bool operator()(QStringView a, QLatin1StringView b) const { return a == b; }
    };
    std::unordered_map<QString, Control*, NameHash, NameEqual> byName_;
    // The last control found for a name's address: a name written in the
    // code comes back at the same address, found without hashing it. A hit
    // still checks the name, so a buffer reused for another name is safe.
    struct Recent {
        const char* name = nullptr;
        Control* control = nullptr;
    };
    mutable std::array<Recent, 1024> recent_{};
    struct FoundList {
        std::vector<const char*> names;
        std::vector<Control*> controls;
    };
    mutable std::unordered_map<const char* const*, FoundList> lists_;
    std::vector<Control*> tabOrder_;
    Control* focused_ = nullptr;
    bool closed_ = false;
    ModalResult modalResult_ = ModalResult::None;
};

}  // namespace precifix
