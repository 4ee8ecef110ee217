#pragma once

#include <QString>

#include <optional>
#include <string>

namespace precifix {

// Number texts as the clerk sees them: decimal comma, optional thousands dots.
//
// Every conversion from an extended value to text first rounds the value to
// 18 significant decimal digits and then rounds the decimal digits at the
// wanted place. Doing the second step on decimal digits keeps it exact: a
// binary value such as 0.125 is a tie, 0.1249999... is not.

enum class Rounding {
    HalfAwayFromZero,  // every field write
    HalfEven,          // profit margins
};

// Rounds v at `decimals` places after the 18-digit step.
long double RoundDecimal(long double v, int decimals, Rounding mode = Rounding::HalfAwayFromZero);

// "1.234,57" (thousands) or "1234,57"; decimals 0 gives no comma.
QString FormatNumber(long double v, int decimals, bool thousands,
                     Rounding mode = Rounding::HalfAwayFromZero);
// The same characters (ASCII) without making a QString, for a caller that
// may find them equal to the text it holds.
std::string FormatNumberChars(long double v, int decimals, bool thousands,
                              Rounding mode = Rounding::HalfAwayFromZero);

// A number as a field writes it: its text (FormatNumberChars) and the number
// that text reads back as (RoundDecimal), from one rounding.
struct WrittenNumber {
    long double value = 0;
    std::string text;
};
WrittenNumber WriteNumber(long double v, int decimals, bool thousands);

// A display mask such as "#,###,##0.00", "#,##0.00", "#,###,###,###" or "0.00":
// a ',' in the mask asks for thousands dots, the digits after '.' for decimals.
QString FormatMask(long double v, const QString& mask);
QString FormatMask(long double v, const char* mask);

// A float field's text as the system's locale writes it: up to 15 significant
// digits and the decimal comma (110.00000000000001 gives "110", 12.5 "12,5").
QString FloatText(double v);

// Reads a decimal-comma text; thousands dots are ignored; an empty text or a
// lone "-" reads as 0. Anything else that is not a number gives nullopt.
std::optional<long double> ParseNumber(const QString& text);

// Reads a number as a float field converts its text in the stores' locale:
// blanks around it, a sign, digits and at most one decimal comma; no
// thousands dots. nullopt for anything else, an empty text included.
std::optional<double> ParseDecimalComma(const QString& text);

// Reads a number text with thousands dots; unreadable text reads as 0.
long double ParseMoneyText(const QString& text);

// Keeps only the characters '0' to '9'.
QString DigitsOnly(const QString& text);

// Reads a whole number the way a code field does: surrounding blanks are
// allowed, anything else that is not an integer gives nullopt.
std::optional<qint64> ParseInteger(const QString& text);

}  // namespace precifix
