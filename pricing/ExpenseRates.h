#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace precifix {

struct ProductAttributes;

// The expense percentage of the 30-day price a product carries, by its price
// table. The sheet's calculation and a save's table costs look the same table
// up, each in its own way, and their figures differ in two tables:
// - The sheet goes by the code's range. An accessory (no tyre, and a label
//   that starts with neither "OLEO" nor "BICICLETA") carries the accessory
//   rate, an inner tube the marked rate, any other product the other rate; a
//   used bike carries 10 in the normal range. A code outside the ranges
//   (below 1000000, 9999999 and above) leaves the expenses as they are.
// - A save goes by the table code. Tyres, inner tubes, lubricants and bicycles
//   (by their kinds) carry the marked rate, a used bike 10, any other product
//   the ordinary rate; a table code outside the list 17 (a used bike 10).
// The ordinary rate is the accessory rate but in 80000 (16 against 15); the
// marked rate is the other rate but in 90000 (14 against 15).

// The sheet's rate for the product of `code`; nullopt outside the ranges.
std::optional<long double> SheetExpenseRate(qint64 code, const ProductAttributes& product,
                                            const QString& label);

// A save's rate for the product sold in the table of `tableCode` ("NORMAL",
// "50000" ... "90000").
double TableExpenseRate(const ProductAttributes& product, const QString& tableCode);

}  // namespace precifix
