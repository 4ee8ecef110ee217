#pragma once

#include <QString>

namespace precifix {

class Form;

// Shows `text` in the status banner Panel1 and lets the window repaint at
// once. Whoever finishes the work hides the banner again.
void ShowProgress(Form& sheet, const QString& text);

}  // namespace precifix
