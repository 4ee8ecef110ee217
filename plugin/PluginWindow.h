#pragma once

#include "QtUi.h"
#include "UPrecifix.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QWindow;

namespace precifix {

// One calculation window opened by CallProc: the controller, its view inside
// the host's window and the UiPort its boxes and dialogs go through.
class PluginWindow final : public QObject {
public:
    // Creates the window (FormCreate) and its view as a child of the host's
    // widget, or inside a native window, or as a window of its own.
    PluginWindow(QWidget* hostWidget, WId nativeParent, const QString& configFolder);
    ~PluginWindow() override;

    // The start-up steps, then the window is shown and activated.
    void open(const QString& caption, const QString& databaseName, const QString& userName,
              const QString& password);

    // Closed by the user or the host, or its view gone with the host's
    // widget: nothing can show it again.
    bool closed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtUi ui_;
    TFormPrincipal window_;
    QPointer<QWidget> host_;
    std::unique_ptr<QWindow> nativeParent_;
    QPointer<QWidget> view_;
};

}  // namespace precifix
