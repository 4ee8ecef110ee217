#include "PluginWindow.h"

#include "WindowViews.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace precifix {

PluginWindow::PluginWindow(QWidget* hostWidget, WId nativeParent, const QString& configFolder)
    : window_(ui_, configFolder), host_(hostWidget) {
    QWidget* view = CreateView(window_.form(), hostWidget).release();
    view_ = view;
    ui_.setOwner(&window_.form(), view);
    // A platform without foreign windows gives none: the window is then one of its own.
    if (!hostWidget && nativeParent) nativeParent_.reset(QWindow::fromWinId(nativeParent));
    if (hostWidget) {
        // The window fills the host's widget, as a maximised child window does.
        view->setGeometry(hostWidget->rect());
        hostWidget->installEventFilter(this);
    } else if (nativeParent_) {
        view->winId();
        view->windowHandle()->setParent(nativeParent_.get());
        view->setGeometry(QRect(QPoint(), nativeParent_->size()));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        view->setGeometry(screen->availableGeometry());
    }
    // Grupo is centred on the size the window will have, not the design size;
    // a window smaller than the design scrolls over the design's area.
    window_.form().setClientSize(view->size().expandedTo(window_.form().clientSize()));
}

PluginWindow::~PluginWindow() {
    // Widgets cannot outlive the QApplication; without it the view is let go.
    if (QCoreApplication::instance()) delete view_.data();
}

void PluginWindow::open(const QString& caption, const QString& databaseName,
                        const QString& userName, const QString& password) {
    window_.Open(caption, databaseName, userName, password);
    QWidget* view = view_.data();
    if (!view) return;  // the host's window is gone
    if (host_ || nativeParent_)
        view->show();
    else
        view->showMaximized();
    view->activateWindow();
    window_.form().activate();
}

bool PluginWindow::closed() const { return !view_ || window_.form().closed(); }

bool PluginWindow::eventFilter(QObject* watched, QEvent* event) {
    QWidget* view = view_.data();
    if (watched == host_.data() && event->type() == QEvent::Resize && view)
        view->setGeometry(static_cast<QWidget*>(watched)->rect());
    return false;
}

}  // namespace precifix
