#pragma once

#include <QString>

namespace precifix {

// The sales commission percentage of a product, by its code range, name and
// class (case-sensitive substring tests). Negative codes take the normal
// products' rate, every code from 8000000 up the rate of the 80000 and 90000
// tables.
double CommissionRate(qint64 code, const QString& name, const QString& classe);

}  // namespace precifix
