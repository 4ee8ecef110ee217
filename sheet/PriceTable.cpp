/*
 * Sorts product codes into price tables by ascending upper bounds and gives each table its stored
 * text.
 */
#include "PriceTable.h"

namespace precifix {

PriceTable TableOfCode(qint64 code) {
    // The first bound above the code wins, so 4999999 is Normal, 5000000 is T50000 and 7999999 is
    // T70000; zero and negative codes are Normal too.
    if (code < 5000000) return PriceTable::Normal;
    if (code < 6000000) return PriceTable::T50000;
    if (code < 7000000) return PriceTable::T60000;
    if (code < 8000000) return PriceTable::T70000;
    if (code < 9000000) return PriceTable::T80000;
    return PriceTable::T90000;
}

QString TableCode(PriceTable table) {
    switch (table) {
        case PriceTable::Normal:
            return QStringLiteral("NORMAL");
        case PriceTable::T50000:
            return QStringLiteral("50000");
        case PriceTable::T60000:
            return QStringLiteral("60000");
        case PriceTable::T70000:
            return QStringLiteral("70000");
        case PriceTable::T80000:
            return QStringLiteral("80000");
        case PriceTable::T90000:
            return QStringLiteral("90000");
    }
    // Reached only by a value outside the enumerators; the result is a null string.
    return {};
}

}  // namespace precifix
