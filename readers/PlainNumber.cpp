/*
 * Converts between doubles and decimal text through to_chars and from_chars, so the program's
 * locale has no say in the decimal point; the QString reader hands its text to the ASCII one.
 */
#include "PlainNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace precifix {

QString PlainNumber(double v) {
    if (!std::isfinite(v)) return QStringLiteral("0");
    char buf[400];  // fixed notation of the largest double needs 309 digits
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, r.ptr - buf);
}

std::optional<double> ReadPlainNumber(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    return ReadPlainNumberAscii(s);
}

std::optional<double> ReadPlainNumberAscii(std::string_view s) {
    // The blanks QString::trimmed() drops, as far as ASCII has them.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars accepts no leading plus sign.
    if (*first == '+') ++first;
    double v = 0;
    const auto r = std::from_chars(first, last, v);
    // The whole text must be a finite number: "1.5x", "inf" and "nan" give nullopt.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace precifix
