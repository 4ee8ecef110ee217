#pragma once

#include <QString>
#include <QtGlobal>

namespace precifix {

// The price table a product code belongs to, by its range.
enum class PriceTable { Normal, T50000, T60000, T70000, T80000, T90000 };

// Up to 4999999 normal; then one table per million; 9000000 and above 90000,
// however large.
PriceTable TableOfCode(qint64 code);

// The table code as the promotion table stores it: "NORMAL", "50000" ... "90000".
QString TableCode(PriceTable table);

}  // namespace precifix
