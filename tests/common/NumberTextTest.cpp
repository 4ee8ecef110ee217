/*
 * Checks the conversions between numbers and the text shown or typed, with a decimal comma and
 * dots between thousands. Formatting is tested first, with its rounding in two steps, to 18
 * significant digits and then to the wanted decimals; then masks, and then parsing. Most checks
 * are tables of a value and its exact text, with ties and values just beside them, since those are
 * where a change in rounding shows.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

using namespace precifix;

// A result that rounds to zero loses its minus sign: -0.0001 at two decimals gives "0,00", while
// -0.005 is a tie and becomes "-0,01". A carry can add a digit and with it a separator, as when
// 999.995 becomes "1.000,00".
TEST(FormatNumber, RoundsHalfAwayFromZeroAtTheFieldsDecimals) {
    struct Case {
        long double value;
        int decimals;
        bool thousands;
        const char* text;
    } cases[] = {
        {0.0L, 2, true, "0,00"},
        {-0.0L, 2, true, "0,00"},
        {0.0L, 0, true, "0"},
        {0.0L, 4, false, "0,0000"},
        {0.005L, 2, false, "0,01"},
        {-0.005L, 2, false, "-0,01"},
        {2.675L, 2, false, "2,68"},  // 2.67499999... in binary: the 18-digit step makes it a tie
        {1234567.891L, 2, true, "1.234.567,89"},
        {999.995L, 2, true, "1.000,00"},
        {1.65L / 100.0L * 110.0L, 4, false, "1,8150"},
        {-0.0001L, 2, false, "0,00"},
        {12.5L, 0, false, "13"},
        {0.0125L, 3, false, "0,013"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.thousands).toStdString(), c.text)
            << static_cast<double>(c.value);
}

// The 18-digit step is worked out several ways (the digits of a value read
// from a short text, of a double, of any extended value); each gives what
// rounding the exact binary value to 18 digits gives.
TEST(FormatNumber, EveryKindOfValueTakesTheSameEighteenDigitStep) {
    // The type decides the result. As a double, 2.675 is 2.67499999999999982 at 18 digits and
    // gives "2,67"; the extended value becomes exactly 2.675 there, a tie that gives "2,68". In
    // the row with 18 whole digits and a half, the first step already drops the half, so nothing
    // is left to round up.
    struct Case {
        const char* what;
        long double value;
        int decimals;
        const char* text;
    } cases[] = {
        {"2.675 as a double", static_cast<long double>(2.675), 2, "2,67"},
        {"2.675 extended", 2.675L, 2, "2,68"},
        {"89.9 as a double", static_cast<long double>(89.9), 2, "89,90"},
        {"a sum of a text and a double", 123.45L + 19.9, 2, "143,35"},
        {"1/3 extended", 1.0L / 3, 4, "0,3333"},
        {"a tie at the 18th digit", 100000000000000000.5L, 0, "100.000.000.000.000.000"},
        {"0.0005 extended", 0.0005L, 3, "0,001"},
        {"just under a negative half cent", -0.0049999L, 2, "0,00"},
        {"10^18", 1e18L, 0, "1.000.000.000.000.000.000"},
        {"twelve digits and six decimals", 123456789012.345678L, 4, "123.456.789.012,3457"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, true), c.text) << c.what;
}

TEST(RoundDecimal, MarginsRoundTiesToEven) {
    // 0.125 and 0.375 are exact in binary, so both are true ties: one goes down to 12 and the
    // other up to 38, the even neighbours. The default rounding would give "0,13" for the first.
    EXPECT_EQ(FormatNumber(0.125L, 2, false, Rounding::HalfEven), "0,12");
    EXPECT_EQ(FormatNumber(0.375L, 2, false, Rounding::HalfEven), "0,38");
    EXPECT_EQ(FormatNumber(100.0L - 75.0L * 100.0L / 100.0L, 2, false, Rounding::HalfEven),
              "25,00");
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundDecimal(0.125L, 2, Rounding::HalfEven)), 0.12);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundDecimal(94.5L, 0, Rounding::HalfEven)), 94.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundDecimal(95.5L, 0, Rounding::HalfEven)), 96.0);
}

TEST(FormatMask, ReadsThousandsAndDecimalsFromTheMask) {
    // The mask is written with a decimal point and commas for thousands, the other way round from
    // the text it produces.
    EXPECT_EQ(FormatMask(1234.5L, "#,###,##0.00"), "1.234,50");
    EXPECT_EQ(FormatMask(1234.0L, "#,###,##0"), "1.234");
    EXPECT_EQ(FormatMask(25.04L, "#,###,##0.0"), "25,0");
    EXPECT_EQ(FormatMask(3.0L, "0.00"), "3,00");
}

// A mask written in the code reads as the same mask made a QString; its
// decimals count characters, not UTF-8 bytes.
TEST(FormatMask, AMaskInTheCodeReadsAsTheSameQString) {
    // The last mask tells the two counts apart: after its point come two characters but three
    // bytes, so counting bytes would show a third decimal.
    for (const char* mask : {"#,###,##0.00", "0", "#,##0.0", "0.0é"})
        EXPECT_EQ(FormatMask(1234.5678L, mask), FormatMask(1234.5678L, QString::fromUtf8(mask)))
            << mask;
}

TEST(ParseNumber, ReadsWhatAClerkTypes) {
    struct Case {
        const char* text;
        std::optional<long double> value;
    } cases[] = {
        {"150,02", 150.02L},
        {" 12,5 ", 12.5L},
        {"+3,5", 3.5L},
        {"-1.234.567,891", -1234567.891L},
        {",5", 0.5L},
        {"7,", 7.0L},
        {"0,125", 0.125L},
        {"1e5", std::nullopt},
        {"12,5%", std::nullopt},
        {"--1", std::nullopt},
        {"\u0661\u0662", std::nullopt},  // digits of another script
    };
    // The comparison is exact, so the parser must reach the same extended value as the compiler
    // does for the literal. A refused text gives no value, which is not the same as zero.
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ParseNumber, TextsOfMoreThanNineteenDigitsReadAsTheirNearestValue) {
    // The text has twenty digits. Formatting keeps 18, so the final 890 is shown as 900.
    EXPECT_EQ(FormatNumber(*ParseNumber("12345678901234567890"), 2, true),
              "12.345.678.901.234.567.900,00");
    EXPECT_EQ(FormatNumber(*ParseNumber("9.999.999.999.999.999.999,99"), 2, true),
              "10.000.000.000.000.000.000,00");
    EXPECT_EQ(FormatNumber(*ParseNumber("0,1234567890123456789012345678"), 2, true), "0,12");
    // This value and its half fit exactly in an extended number, so no digit may be lost in
    // reading.
    EXPECT_EQ(ParseNumber("1234567890123456789,5"), 1234567890123456789.5L);
}

TEST(ParseNumber, ReadsDecimalCommaAndIgnoresDots) {
    EXPECT_EQ(ParseNumber("1.234,56"), 1234.56L);
    // An empty field or a lone minus counts as zero, not as an error, so a half-typed number still
    // has a value.
    EXPECT_EQ(ParseNumber(""), 0.0L);
    EXPECT_EQ(ParseNumber("-"), 0.0L);
    EXPECT_EQ(ParseNumber("-3,5"), -3.5L);
    EXPECT_FALSE(ParseNumber("12a"));
    EXPECT_FALSE(ParseNumber("1,2,3"));
    // ParseMoneyText() gives zero for text that is no number, so its caller cannot tell that from
    // a typed zero.
    EXPECT_EQ(ParseMoneyText("abc"), 0.0L);
    EXPECT_EQ(ParseMoneyText("1.000,50"), 1000.5L);
    EXPECT_EQ(DigitsOnly("1234567 "), "1234567");
}

TEST(FloatText, FifteenSignificantDigitsAndTheDecimalComma) {
    // The double's stray last digit lies beyond the fifteenth, so it vanishes, and the zeros left
    // after the comma are dropped with it.
    EXPECT_EQ(FloatText(110.00000000000001), "110");
    EXPECT_EQ(FloatText(12.5), "12,5");
    EXPECT_EQ(FloatText(-0.1), "-0,1");
    EXPECT_EQ(FloatText(0), "0");
}
