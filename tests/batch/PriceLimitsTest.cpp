/*
 * Pins the bounds of PriceProblem, which returns an empty text for an acceptable price and
 * otherwise the reason.
 */
#include "PriceLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace precifix {
namespace {

TEST(PriceLimits, APriceIsAFiniteNumberFromACentToBelowTheCeiling) {
    struct Case {
        double price;
        bool saved;
    };
    // The lower bound is inclusive (0.01 passes, 0.009 fails), the upper exclusive (999'999.99
    // passes, 1'000'000.00 fails).
    const Case cases[] = {
        {0.01, true},          {12.5, true},
        {999'999.99, true},    {0, false},
        {-5, false},           {1e-300, false},
        {0.009, false},        {1'000'000.00, false},
        {1e308, false},        {std::numeric_limits<double>::infinity(), false},
        {std::nan(""), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PriceProblem(c.price).isEmpty(), c.saved) << c.price;
}

TEST(PriceLimits, TheReasonNamesTheLimitInTheStoresWriting) {
    EXPECT_EQ(PriceProblem(1e308), "não é menor que 1.000.000,00");
    // 1e-300 is above 0, so the reason names the cent.
    EXPECT_EQ(PriceProblem(1e-300), "é menor que 0,01");
}

}  // namespace
}  // namespace precifix
