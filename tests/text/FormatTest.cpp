/*
 * Checks number texts in Brazilian form, with dots between thousands and a comma before decimals.
 * Each table pairs a value with its exact text, and the cases gather around rounding, signs and
 * group edges.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <climits>

using engine::PtBr;

TEST(PtBr, IntegersGroupThousandsWithDots)
{
    struct Case {
        long long value;
        std::string text;
    };
    // The sign does not count toward a group, so -999 gets no dot. LLONG_MIN has no positive
    // counterpart in long long, so negating it first would overflow.
    for (const Case& c : std::vector<Case> { { 0, "0" }, { 7, "7" }, { 999, "999" }, { 1000, "1.000" },
             { 12345, "12.345" }, { 1234567, "1.234.567" }, { -1234, "-1.234" }, { -999, "-999" },
             { LLONG_MIN, "-9.223.372.036.854.775.808" } })
        EXPECT_EQ(PtBr::Integer(c.value), c.text) << c.value;
}

TEST(PtBr, NumbersUseADecimalComma)
{
    struct Case {
        double value;
        int decimals;
        std::string text;
    };
    // Halves must not go to the even neighbour, which would turn 2.5 into 2 and 0.125 into 0,12.
    for (const Case& c :
        std::vector<Case> { { 1234.5, 2, "1.234,50" }, { 0.125, 2, "0,13" }, // exact half: away from zero
            { 2.5, 0, "3" }, { -2.5, 0, "-3" }, { -0.004, 2, "0,00" }, // no "-0"
            { 1234567.891, 1, "1.234.567,9" }, { 0.05, 1, "0,1" } })
        EXPECT_EQ(PtBr::Number(c.value, c.decimals), c.text) << c.value;
}

TEST(PtBr, PercentsAreWholeByDefault)
{
    struct Case {
        double fraction;
        int decimals;
        std::string text;
    };
    // The fraction is scaled by 100 before rounding: 0.005 becomes 0.5 and then 1%.
    for (const Case& c : std::vector<Case> { { 0.5, 0, "50%" }, { 0.0, 0, "0%" }, { 1.0, 0, "100%" },
             { 0.666, 0, "67%" }, { 0.125, 1, "12,5%" }, { 0.005, 0, "1%" }, { 12.34, 0, "1.234%" } })
        EXPECT_EQ(PtBr::Percent(c.fraction, c.decimals), c.text) << c.fraction;
}

TEST(PtBr, PaddedNumbers)
{
    EXPECT_EQ(PtBr::Padded(7, 2), "07");
    EXPECT_EQ(PtBr::Padded(12, 2), "12");
    EXPECT_EQ(PtBr::Padded(123, 2), "123");
    // The width counts digits, not the sign.
    EXPECT_EQ(PtBr::Padded(-3, 2), "-03");
}
