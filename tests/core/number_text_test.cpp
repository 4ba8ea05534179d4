// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"
#include "tests/fixtures/named_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// Holds the functions that turn numbers into text to exact strings: the general form with up to
// fifteen significant digits, the fixed form with two decimals, whole numbers, and counts with the
// right form of the noun. Tables of values cover the edges of each form, and two suites share this
// row type. For the general form a run of random values also reads the text back and compares it
// with the C library's rounding.
struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

class GeneralTextWithComma : public ::testing::TestWithParam<NumberCase> {};

TEST_P(GeneralTextWithComma, WritesFifteenDigitsInTheRightNotation) {
    EXPECT_EQ(GeneralText(GetParam().value, ","), GetParam().text);
}

// Fixed notation reaches from 0.00001 up to fifteen digits before the separator; 0.000001 and 1e15
// already take an exponent, written without a plus or padding zeros. The sum of three tenths is
// stored slightly above 0.3, and rounding to fifteen digits removes the excess.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralTextWithComma,
    ::testing::Values(
        NumberCase{.name = "Tenth", .value = 0.1, .text = "0,1"},
        NumberCase{.name = "OneAndAHalf", .value = 1.5, .text = "1,5"},
        NumberCase{.name = "WholeNumber", .value = 10, .text = "10"},
        NumberCase{.name = "SumRoundedToFifteenDigits", .value = 0.1 + 0.1 + 0.1, .text = "0,3"},
        NumberCase{.name = "SmallestResistivity", .value = 0.0001, .text = "0,0001"},
        NumberCase{.name = "CopperResistivity", .value = 0.0175, .text = "0,0175"},
        NumberCase{.name = "TwoThirds", .value = 2.0 / 3.0, .text = "0,666666666666667"},
        NumberCase{.name = "LowestFixedExponent", .value = 0.00001, .text = "0,00001"},
        NumberCase{.name = "BelowFixedRange", .value = 0.000001, .text = "1E-6"},
        NumberCase{.name = "AboveFixedRange", .value = 1e15, .text = "1E15"},
        NumberCase{.name = "MantissaInExponentForm", .value = 1.25e20, .text = "1,25E20"},
        NumberCase{.name = "TwoDigitMantissaInExponentForm", .value = 1.5e-6, .text = "1,5E-6"},
        NumberCase{
            .name = "HighestFixedExponent", .value = 123456789012345.0, .text = "123456789012345"},
        NumberCase{.name = "RoundsUpIntoNextDecade", .value = 9.9999999999999999, .text = "10"},
        NumberCase{.name = "Negative", .value = -2.5, .text = "-2,5"},
        NumberCase{.name = "Zero", .value = 0, .text = "0"},
        NumberCase{.name = "LongestLength", .value = 1000, .text = "1000"},
        NumberCase{.name = "TrailingZerosInsideInteger", .value = 1200.5, .text = "1200,5"}),
    ::testing::PrintToStringParamName());

TEST(GeneralText, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(GeneralText(0.35, "."), "0.35");
    EXPECT_EQ(GeneralText(1.25e-7, "."), "1.25E-7");
    // The Arabic decimal separator takes two bytes in UTF-8, so the separator has to be handled as
    // a string and not as one char.
    EXPECT_EQ(GeneralText(2.5, "٫"), "2٫5");
}

// The text reads back as the value rounded to 15 significant digits, whatever
// its size, sign or digits: the property the listings rely on.
TEST(GeneralText, ReadsBackAsTheValueToFifteenDigits) {
    // A fixed seed, so that a failing value comes up again on the next run.
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> mantissa(1, 10);
    // The exponents reach past both ends of the fixed range, so both notations are tried.
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::bernoulli_distribution negative(0.3);
    for (int trial = 0; trial < 20000; ++trial) {
        const double value =
            (negative(random) ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        std::string text = GeneralText(value, ",");
        SCOPED_TRACE(text);
        // With a comma asked for, no point may appear. It must be checked before the replacement
        // below, which puts one in for strtod.
        ASSERT_EQ(text.find('.'), std::string::npos);
        std::replace(text.begin(), text.end(), ',', '.');
        char expected[64];
        // One digit before the point and fourteen after it make the fifteen significant digits.
        // Both texts then go through strtod, so equal decimals give the very same double and an
        // exact comparison is right.
        std::snprintf(expected, sizeof expected, "%.14e", value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(expected, nullptr));
        // Trailing zeros are dropped, and a separator never ends the text.
        const std::size_t mark = text.find_first_of(".E");
        // In a text such as 1E-6 the first mark is the E and there is no fraction to look at.
        if (mark != std::string::npos && text[mark] == '.') {
            const std::size_t end = text.find('E');
            // For 1.25E-7 the mark is at 1 and E at 4, which gives two characters, 25. Without an
            // E, end is npos and the count becomes huge; substr then stops at the end of the text.
            const std::string fraction = text.substr(mark + 1, end - mark - 1);
            EXPECT_FALSE(fraction.empty());
            EXPECT_NE(fraction.back(), '0');
        }
    }
}

TEST(GeneralText, NamesValuesThatAreNotNumbers) {
    EXPECT_EQ(GeneralText(NAN, ","), "NAN");
    EXPECT_EQ(GeneralText(INFINITY, ","), "INF");
    EXPECT_EQ(GeneralText(-INFINITY, ","), "-INF");
}

class Fixed2Text : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Fixed2Text, RoundsToTwoDecimalsWithAPoint) {
    EXPECT_EQ(Fixed2(GetParam().value), GetParam().text);
}

// 0.125 and 10.625 are exact in binary, so they are true halves and go away from zero; rounding to
// even would give 0.12 and 10.62. 2.675 and 1.005 are stored slightly below the half and go down.
// A value that rounds to zero loses its minus.
INSTANTIATE_TEST_SUITE_P(
    Values, Fixed2Text,
    ::testing::Values(
        NumberCase{.name = "WholeNumber", .value = 5, .text = "5.00"},
        NumberCase{.name = "OneDecimal", .value = 2.5, .text = "2.50"},
        NumberCase{.name = "ExactHalfRoundsUp", .value = 0.125, .text = "0.13"},
        NumberCase{.name = "ExactHalfThreeEighths", .value = 0.375, .text = "0.38"},
        NumberCase{.name = "ExactHalfFiveEighths", .value = 10.625, .text = "10.63"},
        NumberCase{.name = "NegativeExactHalfRoundsAwayFromZero", .value = -0.125, .text = "-0.13"},
        NumberCase{.name = "StoredBelowHalf", .value = 2.675, .text = "2.67"},
        NumberCase{.name = "StoredBelowHalfNearOne", .value = 1.005, .text = "1.00"},
        NumberCase{.name = "Large", .value = 1234567.891, .text = "1234567.89"},
        NumberCase{.name = "CarryIntoIntegerPart", .value = 9.999, .text = "10.00"},
        NumberCase{.name = "Zero", .value = 0, .text = "0.00"},
        NumberCase{.name = "NegativeRoundingToZeroHasNoSign", .value = -0.001, .text = "0.00"},
        NumberCase{.name = "Negative", .value = -3.14159, .text = "-3.14"},
        NumberCase{.name = "LessThanOne", .value = 0.07, .text = "0.07"}),
    ::testing::PrintToStringParamName());

TEST(Fixed2, NamesValuesThatAreNotNumbers) {
    EXPECT_EQ(Fixed2(NAN), "NAN");
    EXPECT_EQ(Fixed2(-INFINITY), "-INF");
}

TEST(Fixed2, WritesTheLargestDoubleInFull) {
    const std::string text = Fixed2(1.7976931348623157e308);
    // The whole part has 309 digits, and the point and two zeros add three. The text must not be
    // cut to a buffer sized for everyday values.
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(IntegerText, WritesPlainDecimalDigits) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(20000), "20000");
    EXPECT_EQ(IntegerText(-15), "-15");
    // The positive counterpart of INT_MIN does not fit in an int, so negating first and then
    // writing the digits would overflow.
    EXPECT_EQ(IntegerText(INT_MIN), "-2147483648");
}

// The texts of the table, the report, the selection and the messages, each
// with the user's separator and never grouped.
TEST(NumberTexts, ShareOneSeparatorAndOneRounding) {
    // The second argument is the number of decimals.
    EXPECT_EQ(FixedText(12.5, 1, ","), "12,5");
    EXPECT_EQ(FixedText(0.0175, 4, ","), "0,0175");
    EXPECT_EQ(TwoDecimals(1234.565, ","), "1234,57") << "no group separator";
    EXPECT_EQ(TwoDecimals(-0.004, ","), "0,00") << "no minus before a zero, as Fixed2";
    EXPECT_EQ(ShortestText(0.0001, ","), "0,0001") << "never an exponent";
    EXPECT_EQ(ShortestText(1000, "."), "1000");
}

TEST(CountedText, TakesTheFormTheCountAsksFor) {
    // The last digit decides: 1 takes the first form, 2 to 4 the second, the others the third.
    // Counts ending in 11 to 14 take the third regardless, so 21 goes with 1, but 111 goes with 5.
    const std::pair<std::size_t, const char*> counts[] = {
        {1, "1 приёмник"},     {2, "2 приёмника"},      {4, "4 приёмника"},    {5, "5 приёмников"},
        {11, "11 приёмников"}, {14, "14 приёмников"},   {21, "21 приёмник"},   {22, "22 приёмника"},
        {0, "0 приёмников"},   {111, "111 приёмников"}, {704, "704 приёмника"}};
    for (const auto& [count, words] : counts)
        EXPECT_EQ(CountedText(count, "приёмник", "приёмника", "приёмников"), words);
}

} // namespace
} // namespace kvarnelis
