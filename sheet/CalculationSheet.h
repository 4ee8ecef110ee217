#pragma once

#include <QStringList>

namespace precifix {

class Form;

// The thirteen store codes in the order of the store combo.
const QStringList& StoreCodes();

// Adds every control of the catalogue (SheetCatalogue.h) to `form`, with its
// kind, caption, number format, read-only mark, parent and place in the tab
// order, in its design-time state. Handlers are wired by the window and the
// subsystems that own them. Returns `form`.
Form& BuildCalculationSheet(Form& form);

}  // namespace precifix
