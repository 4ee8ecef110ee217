/*
 * Stands in for a user at the dialogs: each message, question, input or file request is recorded
 * and then takes the next queued answer. Recording comes first, so onBox runs before the answer is
 * taken. Answers are matched to boxes by order alone. Modal windows bypass the queue and go to
 * onModal.
 */
#include "ScriptedUi.h"

#include "Form.h"

namespace precifix {

void ScriptedUi::record(const QString& kind, const QString& title, const QString& text) {
    boxes_.push_back({kind, title, text});
    if (onBox) onBox(boxes_.back());
}

std::optional<QString> ScriptedUi::takeAnswer() {
    if (answers_.empty()) return std::nullopt;
    QString a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptedUi::information(const QString& text, const QString& title) {
    record("info", title, text);
    // The answer is discarded but still used up, so a script needs an entry for this box too or
    // later answers shift.
    takeAnswer();
}

void ScriptedUi::error(const QString& text, const QString& title) {
    record("error", title, text);
    takeAnswer();
}

bool ScriptedUi::question(const QString& text, const QString& title, bool defaultYes) {
    record("question", title, text);
    const auto a = takeAnswer();
    // The default applies only when the queue is empty; a queued text other than "yes" or "ok"
    // means no.
    if (!a) return defaultYes;
    return a->compare("yes", Qt::CaseInsensitive) == 0 ||
           a->compare("ok", Qt::CaseInsensitive) == 0;
}

std::optional<QString> ScriptedUi::inputBox(const QString& title, const QString& prompt,
                                            const QString& initial) {
    record("input", title, prompt);
    const auto a = takeAnswer();
    if (!a) return initial;
    if (a->compare("cancel", Qt::CaseInsensitive) == 0) return std::nullopt;
    return a;
}

std::optional<QString> ScriptedUi::openFile(const FileDialog& dialog) {
    fileDialogs_.push_back(dialog);
    record("open", dialog.title, dialog.folder);
    const auto a = takeAnswer();
    // An empty queue cancels here, whereas inputBox then returns its initial text.
    if (!a || a->compare("cancel", Qt::CaseInsensitive) == 0) return std::nullopt;
    return a;
}

std::optional<QString> ScriptedUi::saveFile(const FileDialog& dialog) {
    fileDialogs_.push_back(dialog);
    record("save", dialog.title, dialog.folder);
    const auto a = takeAnswer();
    if (!a || a->compare("cancel", Qt::CaseInsensitive) == 0) return std::nullopt;
    return a;
}

void ScriptedUi::showModal(Form& window) {
    window.reopen();
    window.activate();
    // With a handler, closing the window is left to it.
    if (onModal)
        onModal(window);
    else if (!window.closed())
        window.close(ModalResult::Cancel);
}

}  // namespace precifix
