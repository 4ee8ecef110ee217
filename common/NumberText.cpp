#include "NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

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
    // No leading zeros unless the value is zero; 18 at most, held in place
    // since every number a field shows passes through here.
    std::array<char, 20> digits{};
    int size = 0;
    int exponent = 0;  // position of the decimal point from the left of digits
};

// 10^k for k = 0 to 27, each exact in the extended type.
const std::array<long double, 28>& PowersOfTen() {
    static const std::array<long double, 28> powers = [] {
        std::array<long double, 28> p{};
        p[0] = 1;
        for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
        return p;
    }();
    return powers;
}

// v written with at most 15 significant digits, when it is the extended
// value nearest such a decimal (as texts read back and whole numbers are):
// those digits are then its 18-digit form too, the conversion's error being
// far below half a unit of the 18th digit. Else nullopt.
std::optional<Decimal> ShortDecimal(long double v) {
    const long double a = std::fabs(v);
    if (!(a < 1e15L)) return std::nullopt;
    const auto& ten = PowersOfTen();
    // The first k (up to 18) with a * 10^(k+1) >= 1e15; the products grow
    // with k, so a bisection finds the one a count from 0 would stop at.
    size_t k = 0, high = 18;
    while (k < high) {
        const size_t mid = (k + high) / 2;
        if (a * ten[mid + 1] < 1e15L)
            k = mid + 1;
        else
            high = mid;
    }
    // rint rounds as nearbyint does (the current mode, ties to even by default)
    // without saving and restoring the floating-point environment around it,
    // which costs more than the rest of this conversion.
    const long double m = std::rint(a * ten[k]);
    if (m / ten[k] != a) return std::nullopt;
    Decimal d;
    d.negative = v < 0;
    // m is whole and below 2^53: exact as a double, whose conversion to an
    // integer needs no switch of the x87 rounding mode.
    const auto written = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(),
                                       static_cast<unsigned long long>(static_cast<double>(m)));
    d.size = static_cast<int>(written.ptr - d.digits.data());
    d.exponent = d.size - static_cast<int>(k);
    return d;
}

// 10^0 to 10^19, the powers a 64-bit integer holds.
constexpr std::array<unsigned long long, 20> kWholePowers = [] {
    std::array<unsigned long long, 20> p{};
    p[0] = 1;
    for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

// floor(x) for -5 <= x < 20 by comparisons with whole numbers: the same as
// std::floor, without switching the x87 rounding mode twice.
int SmallFloor(long double x) {
    if (!(x >= -5 && x < 20)) return static_cast<int>(std::floor(x));
    int low = -5, high = 20;  // low <= x < high
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        if (static_cast<long double>(mid) <= x)
            low = mid;
        else
            high = mid;
    }
    return low;
}

// The significand and the exponent of a normal extended value, read from its
// bits: a = fraction * 2^exponent with fraction = significand / 2^64 in [0.5, 1),
// as frexp gives them, without the library calls.
void Split(long double a, unsigned long long& significand, int& exponent) {
#if defined(__x86_64__) || defined(__i386__)
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended values");
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &a, sizeof a);
    std::memcpy(&significand, bytes, sizeof significand);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    exponent = (signAndExponent & 0x7FFF) - 16382;
#else
    const long double fraction = std::frexp(a, &exponent);
    significand = static_cast<unsigned long long>(std::ldexp(fraction, 64));
#endif
}

// The 18 significant digits of v worked out from its binary form, for
// 0.001 <= |v| < 1e18: v = M * 2^-q exactly, so the digits are M * 10^p / 2^q
// rounded half to even (as the library's conversion rounds the exact value),
// for the p that leaves 18 of them; 128 bits hold the product. Else nullopt.
std::optional<Decimal> ExactDigits(long double v) {
    const long double a = std::fabs(v);
    if (!(a >= 1e-3L && a < 1e18L)) return std::nullopt;
    int binaryExponent = 0;
    unsigned long long mantissa = 0;
    Split(a, mantissa, binaryExponent);  // a = mantissa / 2^64 * 2^binaryExponent
    const int q = 64 - binaryExponent;   // a = mantissa / 2^q, 0 < q < 128 here
    if (q <= 0 || q >= 128) return std::nullopt;
    __extension__ typedef unsigned __int128 u128;               // GCC and Clang
    constexpr unsigned long long kLow = 100000000000000000ULL;  // 10^17
    constexpr unsigned long long kHigh = kLow * 10;             // 10^18
    int p = 17 - SmallFloor(std::log10(a));
    for (int tries = 0; tries < 3; ++tries) {
        if (p < 0 || p > 19) return std::nullopt;
        const u128 product = static_cast<u128>(mantissa) * kWholePowers[static_cast<size_t>(p)];
        u128 n = product >> q;
        const u128 rest = product & ((static_cast<u128>(1) << q) - 1);
        const u128 half = static_cast<u128>(1) << (q - 1);
        if (rest > half || (rest == half && (n & 1) != 0)) ++n;
        if (n >= kHigh) {
            --p;
        } else if (n < kLow) {
            ++p;
        } else {
            Decimal d;
            d.negative = v < 0;
            const auto written = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(),
                                               static_cast<unsigned long long>(n));
            d.size = static_cast<int>(written.ptr - d.digits.data());
            d.exponent = 18 - p;
            return d;
        }
    }
    return std::nullopt;
}

Decimal ToDecimal18(long double v) {
    Decimal d;
    if (v == 0 || !std::isfinite(v)) {
        d.digits[0] = '0';
        d.size = 1;
        d.exponent = 1;
        return d;
    }
    if (std::optional<Decimal> shortForm = ShortDecimal(v)) return *shortForm;
    if (std::optional<Decimal> exact = ExactDigits(v)) return *exact;
    // to_chars, unlike printf, never writes the locale's decimal comma. Both
    // round the exact binary value; the double's conversion is the quicker.
    char buf[64];
    const double narrow = static_cast<double>(v);
    const auto written =
        narrow == v
            ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, 17)
            : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
    const std::string s(buf, written.ptr);
    size_t pos = 0;
    if (s[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const size_t e = s.find('e');
    for (size_t i = pos; i < e; ++i) {
        if (s[i] != '.') d.digits[static_cast<size_t>(d.size++)] = s[i];
    }
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

// |v| with exactly `decimals` places after the point, rounded: the integer
// digits (no leading zeros but one) and then the fraction digits.
struct Rounded {
    std::string digits;
    size_t integerDigits = 0;
    bool negative = false;
};

Rounded RoundedDigits(const Decimal& d, int decimals, Rounding mode) {
    const int n = d.size;
    // The digit k places after the first of d.digits, on the grid of the point.
    auto digitAt = [&](int k) { return k >= 0 && k < n ? d.digits[static_cast<size_t>(k)] : '0'; };
    // Digits first to last - 1 of that grid, zeros outside d.digits.
    auto append = [&](std::string& out, int first, int last) {
        const int from = std::clamp(first, 0, n);
        const int to = std::clamp(last, 0, n);
        out.append(static_cast<size_t>(std::max(0, std::min(last, 0) - first)), '0');
        out.append(d.digits.data() + from, static_cast<size_t>(std::max(0, to - from)));
        out.append(static_cast<size_t>(std::max(0, last - std::max(first, n))), '0');
    };
    Rounded r;
    r.digits.reserve(static_cast<size_t>(std::max(d.exponent, 1) + decimals + 1));
    if (d.exponent > 0) {
        append(r.digits, 0, d.exponent);
    } else {
        r.digits += '0';
    }
    r.integerDigits = r.digits.size();
    append(r.digits, d.exponent, d.exponent + decimals);

    // The first digit dropped decides; a 5 followed only by zeros is a tie.
    const int dropped = d.exponent + decimals;
    bool up = false;
    if (dropped < n && digitAt(dropped) >= '5') {
        bool exactHalf = digitAt(dropped) == '5';
        for (int k = dropped + 1; exactHalf && k < n; ++k) exactHalf = d.digits[k] == '0';
        up = !exactHalf || mode == Rounding::HalfAwayFromZero || (r.digits.back() - '0') % 2 == 1;
    }
    if (up) {
        int i = static_cast<int>(r.digits.size()) - 1;
        while (i >= 0 && r.digits[static_cast<size_t>(i)] == '9')
            r.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++r.digits[static_cast<size_t>(i)];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            ++r.integerDigits;
        }
    }
    size_t zeros = 0;
    while (zeros + 1 < r.integerDigits && r.digits[zeros] == '0') ++zeros;
    r.digits.erase(0, zeros);
    r.integerDigits -= zeros;
    r.negative = d.negative && r.digits.find_first_not_of('0') != std::string::npos;
    return r;
}

// The number rounded digits stand for.
long double ValueOf(const Rounded& r, int decimals) {
    size_t first = r.digits.find_first_not_of('0');
    if (first == std::string::npos) first = r.digits.size();
    long double value = 0;
    if (r.digits.size() - first <= 19 && decimals < static_cast<int>(PowersOfTen().size())) {
        // An exact integer divided once by an exact power of ten.
        unsigned long long m = 0;
        for (size_t i = first; i < r.digits.size(); ++i) m = m * 10 + (r.digits[i] - '0');
        value = static_cast<long double>(m) / PowersOfTen()[static_cast<size_t>(decimals)];
    } else {
        std::string plain = r.digits;
        if (decimals > 0) plain.insert(r.integerDigits, 1, '.');
        value = FromPlainText(plain);
    }
    return r.negative ? -value : value;
}

// Rounded digits as a field shows them.
std::string TextOf(const Rounded& r, int decimals, bool thousands) {
    std::string s;
    s.reserve(r.digits.size() + r.integerDigits / 3 + 3);
    if (r.negative) s += '-';
    for (size_t i = 0; i < r.integerDigits; ++i) {
        if (thousands && i > 0 && (r.integerDigits - i) % 3 == 0) s += '.';
        s += r.digits[i];
    }
    if (decimals > 0) {
        s += ',';
        s.append(r.digits, r.integerDigits, std::string::npos);
    }
    return s;
}

// Zero, the value resets write everywhere, has no digits to work out (a
// negative zero shows no sign).
std::string ZeroText(int decimals) {
    std::string zero(decimals > 0 ? static_cast<size_t>(decimals) + 2 : 1, '0');
    if (decimals > 0) zero[1] = ',';
    return zero;
}

}  // namespace

long double RoundDecimal(long double v, int decimals, Rounding mode) {
    return ValueOf(RoundedDigits(ToDecimal18(v), decimals, mode), decimals);
}

WrittenNumber WriteNumber(long double v, int decimals, bool thousands) {
    if (v == 0) return {0, ZeroText(decimals)};
    const Rounded r = RoundedDigits(ToDecimal18(v), decimals, Rounding::HalfAwayFromZero);
    return {ValueOf(r, decimals), TextOf(r, decimals, thousands)};
}

QString FormatNumber(long double v, int decimals, bool thousands, Rounding mode) {
    const std::string s = FormatNumberChars(v, decimals, thousands, mode);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string FormatNumberChars(long double v, int decimals, bool thousands, Rounding mode) {
    if (v == 0) return ZeroText(decimals);
    return TextOf(RoundedDigits(ToDecimal18(v), decimals, mode), decimals, thousands);
}

QString FormatMask(long double v, const QString& mask) {
    const qsizetype point = mask.indexOf('.');
    const int decimals = point < 0 ? 0 : static_cast<int>(mask.size() - point - 1);
    return FormatNumber(v, decimals, mask.contains(','));
}

QString FormatMask(long double v, const char* mask) {
    // ASCII masks are read in place rather than made into a QString each time;
    // any other counts its decimals in characters, not bytes.
    const std::string_view m(mask);
    if (std::any_of(m.begin(), m.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return FormatMask(v, QString::fromUtf8(mask));
    const size_t point = m.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(m.size() - point - 1);
    return FormatNumber(v, decimals, m.find(',') != std::string_view::npos);
}

std::optional<long double> ParseNumber(const QString& text) {
    // Read in place: trimmed, dots skipped, the comma as the point. Up to 19
    // significant digits make an exact integer, and one division by an exact
    // power of ten rounds as the text's own conversion does.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].isSpace()) ++begin;
    while (end > begin && text[end - 1].isSpace()) --end;
    qsizetype kept = 0;
    int points = 0, digits = 0, significant = 0, fraction = 0;
    bool negative = false;
    unsigned long long mantissa = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'.') continue;
        const bool first = kept++ == 0;
        if (c >= u'0' && c <= u'9') {
            ++digits;
            if (points > 0) ++fraction;
            if (mantissa == 0 && c == u'0') continue;
            if (++significant <= 19) mantissa = mantissa * 10 + (c.unicode() - u'0');
        } else if (c == u',') {
            ++points;
        } else if ((c == u'-' || c == u'+') && first) {
            negative = c == u'-';
        } else {
            return std::nullopt;
        }
    }
    if (kept == 0 || (kept == 1 && negative)) return 0.0L;
    if (digits == 0 || points > 1) return std::nullopt;
    if (significant <= 19 && fraction < static_cast<int>(PowersOfTen().size())) {
        const long double v = static_cast<long double>(mantissa) / PowersOfTen()[fraction];
        return negative ? -v : v;
    }
    // More digits than an exact integer holds: the text's own conversion.
    std::string plain;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c != u'.') plain += c == u',' ? '.' : static_cast<char>(c.unicode());
    }
    return FromPlainText(plain);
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
