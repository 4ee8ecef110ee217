#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace precifix {

class Form;

// Everything a window asks of the person in front of it: message boxes, the
// input box, file dialogs, modal sub-windows, the beep, the busy cursor and
// "let the window repaint". The Qt views implement it with real dialogs; the
// session driver and the tests answer from a script.
class UiPort {
public:
    virtual ~UiPort() = default;

    // Box titles the windows use when a message names none.
    static inline const QString kInformationTitle = QStringLiteral("Informação");
    static inline const QString kErrorTitle = QStringLiteral("Erro");
    static inline const QString kQuestionTitle = QStringLiteral("Confirmação");

    // Information and error boxes have one OK button.
    virtual void information(const QString& text, const QString& title = kInformationTitle) = 0;
    virtual void error(const QString& text, const QString& title = kErrorTitle) = 0;
    // Yes/No box with a question icon; true for Yes.
    virtual bool question(const QString& text, const QString& title = kQuestionTitle,
                          bool defaultYes = true) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& title, const QString& prompt,
                                            const QString& initial = QString()) = 0;

    struct FileDialog {
        QString title;
        QString folder;            // starting folder
        QString fileName;          // preset file
        QString defaultExtension;  // without the dot
        QStringList filters;       // e.g. "*.xlsx", "*.xls"
    };
    virtual std::optional<QString> openFile(const FileDialog& dialog) = 0;
    virtual std::optional<QString> saveFile(const FileDialog& dialog) = 0;

    // Shows a sub-window modally and returns when it has closed.
    virtual void showModal(Form& window) = 0;

    virtual void beep() = 0;
    virtual void setBusy(bool busy) = 0;  // hourglass cursor
    virtual void processEvents() = 0;     // let the windows repaint
};

}  // namespace precifix
