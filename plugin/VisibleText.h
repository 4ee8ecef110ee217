#pragma once

#include <QString>

namespace precifix {

// `text` with every control character other than a line break (CR, LF)
// written as "<U+XXXX>": a NUL would end the text wherever it is passed on as
// a C string, and other controls show as nothing or garble the line.
QString WithVisibleControls(const QString& text);

}  // namespace precifix
