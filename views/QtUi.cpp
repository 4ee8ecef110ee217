#include "QtUi.h"

#include "Form.h"
#include "WindowViews.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace precifix {
namespace {

// Messages are written with Windows line breaks.
QString DisplayText(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// Gives the keyboard back to the window a dialog came from: without a window
// manager (Xvfb, offscreen) nobody else does.
void ReturnTo(QWidget* parent) {
    if (parent && parent->isVisible()) parent->window()->activateWindow();
}

int RunBox(QMessageBox::Icon icon, const QString& title, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
           QWidget* parent) {
    QMessageBox box(icon, title, DisplayText(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // The boxes speak the users' language whatever translations are installed.
    if (auto* yes = box.button(QMessageBox::Yes)) yes->setText("&Sim");
    if (auto* no = box.button(QMessageBox::No)) {
        no->setText("&Não");
        box.setEscapeButton(no);
    }
    const int answer = box.exec();
    ReturnTo(parent);
    return answer;
}

// Swallows the input of one window (and its widgets) while installed on the
// application.
class WindowInputBlock final : public QObject {
public:
    explicit WindowInputBlock(QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Close:
                break;
            default:
                return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !window_ || widget->window() != window_) return false;
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

QtUi::QtUi() = default;
QtUi::~QtUi() = default;

void QtUi::setOwner(Form* owner, QWidget* view) {
    owner_ = owner;
    ownerView_ = view;
}

QWidget* QtUi::dialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return ownerView_ ? ownerView_->window() : nullptr;
}

void QtUi::information(const QString& text, const QString& title) {
    RunBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok, dialogParent());
}

void QtUi::error(const QString& text, const QString& title) {
    RunBox(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok, dialogParent());
}

bool QtUi::question(const QString& text, const QString& title, bool defaultYes) {
    return RunBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                  defaultYes ? QMessageBox::Yes : QMessageBox::No,
                  dialogParent()) == QMessageBox::Yes;
}

std::optional<QString> QtUi::inputBox(const QString& title, const QString& prompt,
                                      const QString& initial) {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText("OK");
    dialog.setCancelButtonText("Cancelar");
    const bool accepted = dialog.exec() == QDialog::Accepted;
    ReturnTo(dialog.parentWidget());
    if (!accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtUi::fileDialog(const FileDialog& d, bool save) {
    QFileDialog dialog(dialogParent(), d.title, d.folder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!d.filters.isEmpty()) dialog.setNameFilters(d.filters);
    if (!d.defaultExtension.isEmpty()) dialog.setDefaultSuffix(d.defaultExtension);
    if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    ReturnTo(dialog.parentWidget());
    if (!accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtUi::openFile(const FileDialog& dialog) {
    return fileDialog(dialog, false);
}

std::optional<QString> QtUi::saveFile(const FileDialog& dialog) { return fileDialog(dialog, true); }

void QtUi::showModal(Form& window) {
    window.reopen();
    std::unique_ptr<QWidget> view = CreateView(window);
    view->setParent(dialogParent(), Qt::Dialog);
    view->setWindowModality(Qt::ApplicationModal);
    view->setFixedSize(view->size());
    // A design may ask to open centred on the main window.
    if (view->property("centredOnMainWindow").toBool() && ownerView_) {
        QRect placed(QPoint(), view->size());
        placed.moveCenter(ownerView_->window()->geometry().center());
        view->setGeometry(placed);
    }
    QEventLoop loop;
    QObject::connect(&window, &Form::windowClosed, &loop, &QEventLoop::quit);
    view->show();
    view->activateWindow();
    window.activate();
    if (!window.closed()) loop.exec();
    QWidget* parent = view->parentWidget();
    view.reset();
    ReturnTo(parent);
    // Closing a dialog of the plug-in activates the window that opened it.
    if (owner_ && owner_ != &window) owner_->activate();
}

void QtUi::beep() { QApplication::beep(); }

void QtUi::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (busyDepth_++ == 0) {
            busyInput_ = std::make_unique<WindowInputBlock>(dialogParent());
            QCoreApplication::instance()->installEventFilter(busyInput_.get());
        }
    } else if (busyDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        if (--busyDepth_ == 0) busyInput_.reset();  // removes itself from the application
    }
}

void QtUi::processEvents() {
    // Repaint only: a click while a long operation runs must not start
    // another one. While busy the window's input is taken and dropped, so
    // it does not wait to start something when the operation ends.
    QCoreApplication::processEvents(busyDepth_ > 0 ? QEventLoop::AllEvents
                                                   : QEventLoop::ExcludeUserInputEvents);
}

}  // namespace precifix
