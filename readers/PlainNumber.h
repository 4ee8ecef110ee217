#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace precifix {

// Numbers as list files and the support tools write them: plain decimal
// notation with a decimal point, the shortest text that reads back exactly.
QString PlainNumber(double v);
// Reads a number with a decimal point (an exponent is accepted); nullopt for
// anything else.
std::optional<double> ReadPlainNumber(const QString& text);
// The same for ASCII text in bytes, as a list file holds it.
std::optional<double> ReadPlainNumberAscii(std::string_view ascii);

}  // namespace precifix
