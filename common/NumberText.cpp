#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace precifix {
namespace {

// Reads "-123.45" (ASCII digits, one point) the same way under every locale.
long double FromPlainText(const std::string& s) {
    long double v = 0;
    const char* first = s.data() + (!s.empty() && s[0] == '+');
    std::from_chars(first, s.data() + s.size(), v);
    return v;
}

// The value as decimal digits: v = 0.DIGITS * 10^exponent, 18 significant digits.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros unless the value is zero
    int exponent = 0;    // position of the decimal point from the left of digits
};

Decimal ToDecimal18(long double v) {
    Decimal d;
    if (v == 0 || !std::isfinite(v)) {
        d.digits = "0";
        d.exponent = 1;
        return d;
    }
    // to_chars, unlike printf, never writes the locale's decimal comma.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
    const std::string s(buf, written.ptr);
    size_t pos = 0;
    if (s[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const size_t e = s.find('e');
    for (size_t i = pos; i < e; ++i) {
        if (s[i] != '.') d.digits += s[i];
    }
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

// Digits of |v| with exactly `decimals` places after the point, rounded.
// Returns the integer part and fraction part as digit strings.
std::pair<std::string, std::string> RoundedParts(const Decimal& d, int decimals, Rounding mode,
                                                 bool& negative) {
    // All digits placed on a fixed grid: integer part then fraction part.
    std::string intPart, frac;
    if (d.exponent > 0) {
        for (int i = 0; i < d.exponent; ++i)
            intPart += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
        if (static_cast<int>(d.digits.size()) > d.exponent) frac = d.digits.substr(d.exponent);
    } else {
        intPart = "0";
        frac = std::string(-d.exponent, '0') + d.digits;
    }
    std::string keep = frac.substr(0, std::min<size_t>(frac.size(), decimals));
    keep.resize(decimals, '0');
    const std::string rest = static_cast<int>(frac.size()) > decimals ? frac.substr(decimals) : "";

    bool up = false;
    if (!rest.empty() && rest[0] >= '5') {
        const bool exactHalf =
            rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        if (!exactHalf || mode == Rounding::HalfAwayFromZero) {
            up = true;
        } else {
            const char last = decimals > 0 ? keep.back() : intPart.back();
            up = (last - '0') % 2 == 1;
        }
    }
    std::string all = intPart + keep;
    if (up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0)
            ++all[i];
        else
            all.insert(all.begin(), '1');
    }
    std::string ip = all.substr(0, all.size() - decimals);
    std::string fp = all.substr(all.size() - decimals);
    const size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    negative = d.negative && (ip != "0" || fp.find_first_not_of('0') != std::string::npos);
    return {ip, fp};
}

}  // namespace

long double RoundDecimal(long double v, int decimals, Rounding mode) {
    bool negative = false;
    const auto [ip, fp] = RoundedParts(ToDecimal18(v), decimals, mode, negative);
    return FromPlainText((negative ? "-" : "") + ip + (decimals > 0 ? "." + fp : ""));
}

QString FormatNumber(long double v, int decimals, bool thousands, Rounding mode) {
    bool negative = false;
    auto [ip, fp] = RoundedParts(ToDecimal18(v), decimals, mode, negative);
    if (thousands) {
        for (int i = static_cast<int>(ip.size()) - 3; i > 0; i -= 3) ip.insert(i, ".");
    }
    std::string s = (negative ? "-" : "") + ip + (decimals > 0 ? "," + fp : "");
    return QString::fromStdString(s);
}

QString FormatMask(long double v, const QString& mask) {
    const qsizetype point = mask.indexOf('.');
    const int decimals = point < 0 ? 0 : static_cast<int>(mask.size() - point - 1);
    return FormatNumber(v, decimals, mask.contains(','));
}

std::optional<long double> ParseNumber(const QString& text) {
    QString t = text.trimmed();
    t.remove('.');
    if (t.isEmpty() || t == "-") return 0.0L;
    t.replace(',', '.');
    // Only a plain decimal: sign, digits, one point.
    int points = 0, digits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else if (!((c == '-' || c == '+') && i == 0))
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    return FromPlainText(t.toStdString());
}

std::optional<double> ParseDecimalComma(const QString& text) {
    std::string s = text.trimmed().toStdString();
    int digits = 0, commas = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
        } else if (s[i] == ',') {
            s[i] = '.';
            ++commas;
        } else if (!((s[i] == '-' || s[i] == '+') && i == 0)) {
            return std::nullopt;
        }
    }
    if (digits == 0 || commas > 1) return std::nullopt;
    double v = 0;
    const char* first = s.data() + (s[0] == '+');
    std::from_chars(first, s.data() + s.size(), v);
    return v;
}

QString FloatText(double v) { return QString::number(v, 'g', 15).replace('.', ','); }

long double ParseMoneyText(const QString& text) { return ParseNumber(text).value_or(0.0L); }

QString DigitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::optional<qint64> ParseInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace precifix
