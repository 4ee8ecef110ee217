#pragma once

#include <QString>

namespace precifix {

// A value as the support tools print it: backslashes, tabs and line breaks
// escaped, so each cell or row stays on one line.
inline QString OneLine(QString s) {
    return s.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
}

}  // namespace precifix
