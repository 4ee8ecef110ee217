#pragma once

#include <QString>

namespace precifix {

class Form;

// Shows `text` in the status banner Panel1 and lets the window repaint at
// once. Whoever finishes the work hides the banner again.
void ShowProgress(Form& sheet, const QString& text);
void HideProgress(Form& sheet);

// The banner over one piece of work: hidden when the work ends, also by a
// failure, so an error box never stands under a banner that still says the
// work goes on. Work that stops to ask the clerk something hides it first
// with end().
class ProgressBanner final {
public:
    // For work that shows its own steps with ShowProgress.
    explicit ProgressBanner(Form& sheet) : sheet_(sheet) {}
    // Shows `text` for the whole of the work.
    ProgressBanner(Form& sheet, const QString& text);
    ~ProgressBanner() { end(); }
    ProgressBanner(const ProgressBanner&) = delete;
    ProgressBanner& operator=(const ProgressBanner&) = delete;

    void end() { HideProgress(sheet_); }

private:
    Form& sheet_;
};

}  // namespace precifix
