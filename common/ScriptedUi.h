#pragma once

#include "UiPort.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace precifix {

// A UiPort without a display: every box is recorded, answers come from a
// queue (an unanswered box takes its default). Used by the session driver and
// by the tests.
class ScriptedUi : public UiPort {
public:
    struct Box {
        QString kind;  // "info", "error", "question", "input", "open", "save"
        QString title;
        QString text;
    };

    // Answers: "yes", "no", "ok", "cancel" or a text for input boxes and file dialogs.
    void queueAnswer(const QString& answer) { answers_.push_back(answer); }
    const std::vector<Box>& boxes() const { return boxes_; }
    void clearBoxes() { boxes_.clear(); }
    // Every file dialog shown, as the window asked for it (folder, preset
    // file, filters).
    const std::vector<FileDialog>& fileDialogs() const { return fileDialogs_; }
    int beeps() const { return beeps_; }

    // Called for every box as it is shown (the driver prints it).
    std::function<void(const Box&)> onBox;
    // Runs a modal window until it closes (the driver reads script lines
    // meanwhile). Without it a modal window is closed at once.
    std::function<void(Form&)> onModal;
    // Runs when a window lets pending events through (a long operation's
    // steps); tests act there as a user clicking meanwhile would.
    std::function<void()> onProcessEvents;

    void information(const QString& text, const QString& title) override;
    void error(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title, bool defaultYes) override;
    std::optional<QString> inputBox(const QString& title, const QString& prompt,
                                    const QString& initial) override;
    std::optional<QString> openFile(const FileDialog& dialog) override;
    std::optional<QString> saveFile(const FileDialog& dialog) override;
    void showModal(Form& window) override;
    void beep() override { ++beeps_; }
    void setBusy(bool busy) override { busy_ = busy; }
    void processEvents() override {
        if (onProcessEvents) onProcessEvents();
    }
    bool busy() const { return busy_; }

private:
    void record(const QString& kind, const QString& title, const QString& text);
    std::optional<QString> takeAnswer();

    std::deque<QString> answers_;
    std::vector<Box> boxes_;
    std::vector<FileDialog> fileDialogs_;
    int beeps_ = 0;
    bool busy_ = false;
};

}  // namespace precifix
