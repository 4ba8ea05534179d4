// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace kvarnelis {

namespace {

constexpr int SignificantDigits = 15;
constexpr int LowestFixedExponent = -5;
constexpr int HighestFixedExponent = 14;

// Text of infinities and NaN, which no field of the window can produce.
std::string NonFiniteText(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

std::string IntegerText(int value) {
    return std::to_string(value);
}

std::string GeneralText(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0)
        return "0";

    // "-d.ddddddddddddddde-XXX": the correctly rounded 15-digit mantissa.
    char buffer[32];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                       std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view scientific(buffer, written.ptr);

    const bool negative = scientific.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t exponentMark = scientific.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < exponentMark; ++i) {
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The buffer ends where to_chars stopped; nothing after it is ours.
    int exponent = 0;
    const char* exponentStart = scientific.data() + exponentMark + 1;
    if (*exponentStart == '+')
        ++exponentStart;
    std::from_chars(exponentStart, written.ptr, exponent);

    std::string text = negative ? "-" : "";
    if (exponent < LowestFixedExponent || exponent > HighestFixedExponent) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent < 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits);
            text += decimalSeparator;
            text += digits.substr(integerDigits);
        }
    }
    return text;
}

std::string Fixed2(double value) {
    if (!std::isfinite(value))
        return NonFiniteText(value);

    // A double lies exactly halfway between two hundredths only when it is an
    // odd number of eighths (x.125, x.375, x.625, x.875); those are the only
    // values where rounding to nearest leaves a choice.
    const double eighths = value * 8;
    const bool halfway = std::abs(eighths) < 0x1p53 && eighths == std::trunc(eighths) &&
                         std::fmod(eighths, 2.0) != 0;

    // Room for the 309 integer digits of the largest double.
    char buffer[400];
    std::string text;
    if (halfway) {
        // Written exactly to three decimals, the last digit a 5; dropping it
        // and raising the hundredths rounds away from zero. The hundredths
        // digit of such a value is 2 or 7, so no carry follows.
        const auto written =
            std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, 3);
        text.assign(buffer, written.ptr - 1);
        ++text.back();
    } else {
        const auto written =
            std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, 2);
        text.assign(buffer, written.ptr);
    }
    if (text == "-0.00")
        text = "0.00";
    return text;
}

namespace {

std::string WithSeparator(std::string text, std::string_view separator) {
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

} // namespace

std::string FixedText(double value, int decimals, std::string_view decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return WithSeparator(buffer, decimalSeparator);
}

std::string TwoDecimals(double value, std::string_view decimalSeparator) {
    return WithSeparator(Fixed2(value), decimalSeparator);
}

std::string ShortestText(double value, std::string_view decimalSeparator) {
    char buffer[64];
    const auto written =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed);
    return WithSeparator(std::string(buffer, written.ptr), decimalSeparator);
}

std::string CountedText(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many) {
    const std::size_t tens = count % 100, units = count % 10;
    const std::string_view noun = tens >= 11 && tens <= 14   ? many
                                  : units == 1               ? one
                                  : units >= 2 && units <= 4 ? few
                                                             : many;
    return std::to_string(count) + " " + std::string(noun);
}

} // namespace kvarnelis
