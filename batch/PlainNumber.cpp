/*
 * Turns numbers into plain decimal text and back, in a notation that does not depend on the
 * locale; an infinity or NaN is written as "0".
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
    if (s.empty()) return std::nullopt;
    const char* first = s.data();
    // from_chars takes a minus sign but no plus, so "+5" needs this step.
    if (*first == '+') ++first;
    double v = 0;
    const auto r = std::from_chars(first, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace precifix
