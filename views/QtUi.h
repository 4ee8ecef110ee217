#pragma once

#include "UiPort.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace precifix {

// The UiPort of a window shown with Qt Widgets: real message boxes, input
// box and file dialogs, and sub-windows run modally through their views.
// While busy, the window that was active ignores the user's clicks, keys and
// closing, and letting events through repaints it: a long operation cannot
// be started a second time, now or when it ends. Boxes shown meanwhile
// answer as usual.
class QtUi final : public UiPort {
public:
    QtUi();
    ~QtUi() override;

    // The window activated again after a sub-window closes, and its view
    // (the parent of the boxes when no other window is active).
    void setOwner(Form* owner, QWidget* view);

    void information(const QString& text, const QString& title) override;
    void error(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title, bool defaultYes) override;
    std::optional<QString> inputBox(const QString& title, const QString& prompt,
                                    const QString& initial) override;
    std::optional<QString> openFile(const FileDialog& dialog) override;
    std::optional<QString> saveFile(const FileDialog& dialog) override;
    void showModal(Form& window) override;
    void beep() override;
    void setBusy(bool busy) override;
    void processEvents() override;

private:
    QWidget* dialogParent() const;
    std::optional<QString> fileDialog(const FileDialog& dialog, bool save);

    Form* owner_ = nullptr;
    QPointer<QWidget> ownerView_;
    int busyDepth_ = 0;
    std::unique_ptr<QObject> busyInput_;  // swallows the busy window's input
};

}  // namespace precifix
