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

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

class GeneralTextWithComma : public ::testing::TestWithParam<NumberCase> {};

TEST_P(GeneralTextWithComma, WritesFifteenDigitsInTheRightNotation) {
    EXPECT_EQ(GeneralText(GetParam().value, ","), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralTextWithComma,
    ::testing::Values(NumberCase{"Tenth", 0.1, "0,1"}, NumberCase{"OneAndAHalf", 1.5, "1,5"},
                      NumberCase{"WholeNumber", 10, "10"},
                      NumberCase{"SumRoundedToFifteenDigits", 0.1 + 0.1 + 0.1, "0,3"},
                      NumberCase{"SmallestResistivity", 0.0001, "0,0001"},
                      NumberCase{"CopperResistivity", 0.0175, "0,0175"},
                      NumberCase{"TwoThirds", 2.0 / 3.0, "0,666666666666667"},
                      NumberCase{"LowestFixedExponent", 0.00001, "0,00001"},
                      NumberCase{"BelowFixedRange", 0.000001, "1E-6"},
                      NumberCase{"AboveFixedRange", 1e15, "1E15"},
                      NumberCase{"MantissaInExponentForm", 1.25e20, "1,25E20"},
                      NumberCase{"TwoDigitMantissaInExponentForm", 1.5e-6, "1,5E-6"},
                      NumberCase{"HighestFixedExponent", 123456789012345.0, "123456789012345"},
                      NumberCase{"RoundsUpIntoNextDecade", 9.9999999999999999, "10"},
                      NumberCase{"Negative", -2.5, "-2,5"}, NumberCase{"Zero", 0, "0"},
                      NumberCase{"LongestLength", 1000, "1000"},
                      NumberCase{"TrailingZerosInsideInteger", 1200.5, "1200,5"}),
    ::testing::PrintToStringParamName());

TEST(GeneralText, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(GeneralText(0.35, "."), "0.35");
    EXPECT_EQ(GeneralText(1.25e-7, "."), "1.25E-7");
    EXPECT_EQ(GeneralText(2.5, "٫"), "2٫5");
}

// The text reads back as the value rounded to 15 significant digits, whatever
// its size, sign or digits: the property the listings rely on.
TEST(GeneralText, ReadsBackAsTheValueToFifteenDigits) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::bernoulli_distribution negative(0.3);
    for (int trial = 0; trial < 20000; ++trial) {
        const double value =
            (negative(random) ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        std::string text = GeneralText(value, ",");
        SCOPED_TRACE(text);
        ASSERT_EQ(text.find('.'), std::string::npos);
        std::replace(text.begin(), text.end(), ',', '.');
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.14e", value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(expected, nullptr));
        // Trailing zeros are dropped, and a separator never ends the text.
        const std::size_t mark = text.find_first_of(".E");
        if (mark != std::string::npos && text[mark] == '.') {
            const std::size_t end = text.find('E');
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

INSTANTIATE_TEST_SUITE_P(
    Values, Fixed2Text,
    ::testing::Values(NumberCase{"WholeNumber", 5, "5.00"}, NumberCase{"OneDecimal", 2.5, "2.50"},
                      NumberCase{"ExactHalfRoundsUp", 0.125, "0.13"},
                      NumberCase{"ExactHalfThreeEighths", 0.375, "0.38"},
                      NumberCase{"ExactHalfFiveEighths", 10.625, "10.63"},
                      NumberCase{"NegativeExactHalfRoundsAwayFromZero", -0.125, "-0.13"},
                      NumberCase{"StoredBelowHalf", 2.675, "2.67"},
                      NumberCase{"StoredBelowHalfNearOne", 1.005, "1.00"},
                      NumberCase{"Large", 1234567.891, "1234567.89"},
                      NumberCase{"CarryIntoIntegerPart", 9.999, "10.00"},
                      NumberCase{"Zero", 0, "0.00"},
                      NumberCase{"NegativeRoundingToZeroHasNoSign", -0.001, "0.00"},
                      NumberCase{"Negative", -3.14159, "-3.14"},
                      NumberCase{"LessThanOne", 0.07, "0.07"}),
    ::testing::PrintToStringParamName());

TEST(Fixed2, NamesValuesThatAreNotNumbers) {
    EXPECT_EQ(Fixed2(NAN), "NAN");
    EXPECT_EQ(Fixed2(-INFINITY), "-INF");
}

TEST(Fixed2, WritesTheLargestDoubleInFull) {
    const std::string text = Fixed2(1.7976931348623157e308);
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(IntegerText, WritesPlainDecimalDigits) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(20000), "20000");
    EXPECT_EQ(IntegerText(-15), "-15");
    EXPECT_EQ(IntegerText(INT_MIN), "-2147483648");
}

// The texts of the table, the report, the selection and the messages, each
// with the user's separator and never grouped.
TEST(NumberTexts, ShareOneSeparatorAndOneRounding) {
    EXPECT_EQ(FixedText(12.5, 1, ","), "12,5");
    EXPECT_EQ(FixedText(0.0175, 4, ","), "0,0175");
    EXPECT_EQ(TwoDecimals(1234.565, ","), "1234,57") << "no group separator";
    EXPECT_EQ(TwoDecimals(-0.004, ","), "0,00") << "no minus before a zero, as Fixed2";
    EXPECT_EQ(ShortestText(0.0001, ","), "0,0001") << "never an exponent";
    EXPECT_EQ(ShortestText(1000, "."), "1000");
}

} // namespace
} // namespace kvarnelis
