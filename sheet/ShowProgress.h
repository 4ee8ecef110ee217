#pragma once

#include <QString>

namespace precifix {

class Form;

// Shows `text` in the status banner Panel1 and lets the window repaint at
// once. Whoever finishes the work hides the banner again.
void ShowProgress(Form& sheet, const QString& text);

// The banner of one handler's work: shown while it lives, hidden when the
// handler ends, also by a failure, so an error box never stands under a
// banner that still says the work goes on.
class ProgressBanner final {
public:
    ProgressBanner(Form& sheet, const QString& text);
    ~ProgressBanner();
    ProgressBanner(const ProgressBanner&) = delete;
    ProgressBanner& operator=(const ProgressBanner&) = delete;

private:
    Form& sheet_;
};

}  // namespace precifix
