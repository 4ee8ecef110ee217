#include "UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace host {
namespace {

void PressKey(QWidget& target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

// Keys go where the focus is, as the keyboard's do.
void PressKey(int key, const QString& text) {
    if (QWidget* focus = QApplication::focusWidget()) PressKey(*focus, key, text);
}

}  // namespace

bool TypeAndEnter(QWidget& root, const QString& field, const QString& text) {
    QWidget* edit = root.findChild<QWidget*>(field);
    if (!edit) return false;
    // Without a window manager nothing activates the window for a click.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus(Qt::MouseFocusReason);
    for (const QChar c : text) {
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
        PressKey(key, QString(c));
    }
    PressKey(Qt::Key_Return, QStringLiteral("\r"));
    return true;
}

AnsweredBoxes::AnsweredBoxes() {
    // A box runs its own event loop, in which this timer goes on firing.
    QObject::connect(&timer_, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) PressKey(*box, Qt::Key_Return, "\r");
    });
    timer_.start(200);
}

}  // namespace host
