#include "HostWindow.h"

#include <QIcon>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

#include <cstdio>

namespace host {
namespace {

// The host's icon list, indexed by the plug-in's icon numbers.
QIcon IconOf(const QStyle& style, int index) {
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon,
                                                   QStyle::SP_FileDialogDetailedView,
                                                   QStyle::SP_DirIcon, QStyle::SP_ComputerIcon};
    const int count = static_cast<int>(std::size(icons));
    return style.standardIcon(icons[index >= 0 && index < count ? index : 0]);
}

}  // namespace

HostWindow::HostWindow(const PluginLibrary& plugin, Connection connection)
    : plugin_(plugin), connection_(std::move(connection)), area_(new QWidget(this)) {
    setWindowTitle("ERP (demonstração)");
    area_->setObjectName("pluginArea");
    setCentralWidget(area_);
    // A menu bar shows a menu's icon instead of its title: the category's icon
    // marks the window instead.
    setWindowIcon(IconOf(*style(), plugin.categoryIcon()));
    QMenu* menu = menuBar()->addMenu(plugin.category());
    QAction* open = menu->addAction(IconOf(*style(), plugin.selectIcon()), plugin.description());
    connect(open, &QAction::triggered, this, &HostWindow::openPlugin);
    menuBar()->addMenu("Sair")->addAction("Encerrar", this, &QWidget::close);
    statusBar()->showMessage(
        QString("Banco: %1   Usuário: %2").arg(connection_.database, connection_.user));
}

void HostWindow::openPlugin() {
    const QByteArray caption = connection_.caption.toUtf8();
    const QByteArray database = connection_.database.toUtf8();
    const QByteArray user = connection_.user.toUtf8();
    const QByteArray password = connection_.password.toUtf8();
    // A second opening gets a window of its own, over the first.
    plugin_.callProc()(caption.constData(), reinterpret_cast<uintptr_t>(area_), ++opened_, 0,
                       database.constData(), user.constData(), password.constData(), "");
}

void HostWindow::pluginOpened(int hostValue) {
    std::printf("SetLibOpen(%d)\n", hostValue);
    std::fflush(stdout);
    statusBar()->showMessage(QString("Plug-in aberto (%1)   Banco: %2   Usuário: %3")
                                 .arg(hostValue)
                                 .arg(connection_.database, connection_.user));
}

}  // namespace host
