#include "HostWindow.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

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

// The texts of the message boxes shown while it lives: the plug-in tells a
// failure to open in a box of its own, and its text is all the host learns.
// Each is told on standard error as it shows, also when nobody answers it.
class ShownBoxes final : public QObject {
public:
    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                texts << box->text();
                std::fprintf(stderr, "precifix-host: o plug-in mostra: %s\n",
                             qPrintable(box->text().simplified()));
            }
        return false;
    }
};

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
    const ShownBoxes boxes;
    notified_.reset();
    plugin_.callProc()(caption.constData(), reinterpret_cast<uintptr_t>(area_), ++opened_, 0,
                       database.constData(), user.constData(), password.constData(), "");
    // The plug-in notifies the host before it connects: only a window shown
    // tells it opened.
    failed_ = !pluginShown();
    if (failed_) {
        showFailure(boxes.texts);
        return;
    }
    delete failure_.data();
    const QString opened = notified_ ? QString("Plug-in aberto (%1)").arg(*notified_)
                                     : QString("Plug-in aberto (sem SetLibOpen)");
    std::printf("%s\n", qPrintable(opened));
    std::fflush(stdout);
    statusBar()->showMessage(QString("%1   Banco: %2   Usuário: %3")
                                 .arg(opened, connection_.database, connection_.user));
}

bool HostWindow::pluginShown() const {
    for (const QWidget* w : area_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != failure_.data() && w->isVisible()) return true;
    return false;
}

void HostWindow::showFailure(const QStringList& messages) {
    // An empty window would leave the user guessing: the area says what
    // went wrong, and the menu can try again.
    QString text = QString("O %1 não abriu.").arg(plugin_.description());
    if (!messages.isEmpty()) text += "\n\n" + messages.join("\n\n");
    if (!failure_) {
        failure_ = new QLabel(area_);
        failure_->setAlignment(Qt::AlignCenter);
        failure_->setWordWrap(true);
        failure_->setTextFormat(Qt::PlainText);
        failure_->setObjectName("pluginFailure");
        if (!area_->layout()) new QVBoxLayout(area_);
        area_->layout()->addWidget(failure_);
    }
    failure_->setText(text);
    failure_->show();
    statusBar()->showMessage(
        QString("%1 não abriu   Banco: %2   Usuário: %3")
            .arg(plugin_.description(), connection_.database, connection_.user));
    std::fprintf(stderr, "precifix-host: %s\n", qPrintable(text.simplified()));
}

void HostWindow::pluginOpened(int hostValue) { notified_ = hostValue; }

}  // namespace host
