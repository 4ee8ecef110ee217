#pragma once

#include "CellValue.h"

#include <QString>

namespace precifix {

// What the import takes from one cell for the list, or why the sheet row
// cannot become list lines: `why` is empty when the value is good.
template <class T>
struct CellRead {
    T value{};
    QString why;
};

// The code cell: a whole number from kLowestProductCode to
// kHighestProductCode, as a number or as a text; an empty cell or a blank
// text gives 0.
CellRead<qint64> ReadCode(const CellValue& cell);

// A price cell: 0 for a blank cell or one that reads 0, else a price that
// PriceProblem accepts. A number counts with the 15 digits its text shows, a
// text is read with the decimal comma.
CellRead<double> ReadPrice(const CellValue& cell);

// The text of a cell, empty when it is blank, for the list field `field`
// (Flag1, Flag2, Flag3, ABC, Quantidade): it must fit the field's width, and
// a date, which would come as its serial, is refused. Without a field (the
// store, the "Tabela S/N" marker) the text is taken as it is.
CellRead<QString> ReadText(const CellValue& cell, const QString& field = {});

// The cell's text as the buyer sees it in the spreadsheet: a date as a date.
QString ShownText(const CellValue& cell);

}  // namespace precifix
