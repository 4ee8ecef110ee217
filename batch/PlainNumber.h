#pragma once

#include <QString>

#include <optional>

namespace precifix {

// Numbers as list files and the support tools write them: plain decimal
// notation with a decimal point, the shortest text that reads back exactly.
QString PlainNumber(double v);
// Reads a number with a decimal point (an exponent is accepted); nullopt for
// anything else.
std::optional<double> ReadPlainNumber(const QString& text);

}  // namespace precifix
