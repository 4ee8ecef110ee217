#pragma once

#include <QString>

namespace precifix {

// A sheet row the import left out, or read only in part, and why: the
// buyer must learn of every row that did not become list lines.
struct ImportNotice {
    int row = 0;     // the sheet's row, from 1; 0 when it concerns the sheet as a whole
    QString column;  // the cell's column letters; empty when it concerns the whole row
    QString text;    // the cell's text as read; empty when none
    QString why;     // in the buyer's words
};

}  // namespace precifix
