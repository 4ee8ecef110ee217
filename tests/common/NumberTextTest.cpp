#include "NumberText.h"

#include <gtest/gtest.h>

using namespace precifix;

TEST(FormatNumber, RoundsHalfAwayFromZeroAtTheFieldsDecimals) {
    struct Case {
        long double value;
        int decimals;
        bool thousands;
        const char* text;
    } cases[] = {
        {0.0L, 2, true, "0,00"},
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

TEST(RoundDecimal, MarginsRoundTiesToEven) {
    EXPECT_EQ(FormatNumber(0.125L, 2, false, Rounding::HalfEven), "0,12");
    EXPECT_EQ(FormatNumber(0.375L, 2, false, Rounding::HalfEven), "0,38");
    EXPECT_EQ(FormatNumber(100.0L - 75.0L * 100.0L / 100.0L, 2, false, Rounding::HalfEven),
              "25,00");
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundDecimal(0.125L, 2, Rounding::HalfEven)), 0.12);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundDecimal(94.5L, 0, Rounding::HalfEven)), 94.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundDecimal(95.5L, 0, Rounding::HalfEven)), 96.0);
}

TEST(FormatMask, ReadsThousandsAndDecimalsFromTheMask) {
    EXPECT_EQ(FormatMask(1234.5L, "#,###,##0.00"), "1.234,50");
    EXPECT_EQ(FormatMask(1234.0L, "#,###,##0"), "1.234");
    EXPECT_EQ(FormatMask(25.04L, "#,###,##0.0"), "25,0");
    EXPECT_EQ(FormatMask(3.0L, "0.00"), "3,00");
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
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ParseNumber, ReadsDecimalCommaAndIgnoresDots) {
    EXPECT_EQ(ParseNumber("1.234,56"), 1234.56L);
    EXPECT_EQ(ParseNumber(""), 0.0L);
    EXPECT_EQ(ParseNumber("-"), 0.0L);
    EXPECT_EQ(ParseNumber("-3,5"), -3.5L);
    EXPECT_FALSE(ParseNumber("12a"));
    EXPECT_FALSE(ParseNumber("1,2,3"));
    EXPECT_EQ(ParseMoneyText("abc"), 0.0L);
    EXPECT_EQ(ParseMoneyText("1.000,50"), 1000.5L);
    EXPECT_EQ(DigitsOnly("1234567 "), "1234567");
}

TEST(FloatText, FifteenSignificantDigitsAndTheDecimalComma) {
    EXPECT_EQ(FloatText(110.00000000000001), "110");
    EXPECT_EQ(FloatText(12.5), "12,5");
    EXPECT_EQ(FloatText(-0.1), "-0,1");
    EXPECT_EQ(FloatText(0), "0");
}
