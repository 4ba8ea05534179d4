// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kvarnelis {

// Decimal digits of the value, "-" before negatives, no grouping.
std::string IntegerText(int value);

// A count with its noun in the Russian form the count takes: one for 1, 21,
// 31…, few for 2–4, 22–24…, many for the rest and for 11–14: "1 столбец",
// "3 столбца", "12 столбцов".
std::string CountedText(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many);

// The value rounded to 15 significant digits with trailing zeros dropped:
// fixed notation for decimal exponents -5..14, otherwise mantissa, "E" and
// exponent ("1E-6", "1E15"). decimalSeparator is the user's, read once at
// start-up by the window.
std::string GeneralText(double value, std::string_view decimalSeparator);

// The value rounded to two decimals with "." whatever the locale: 5 gives
// "5.00". A value exactly halfway between two hundredths as stored rounds
// away from zero (0.125 gives "0.13"); a decimal halfway value held slightly
// below the half (2.675) rounds down.
std::string Fixed2(double value);

// The value with this many decimals, as an entry field shows it, with
// decimalSeparator and no grouping.
std::string FixedText(double value, int decimals, std::string_view decimalSeparator);

// A result as the table, the report and the result listing show it:
// Fixed2, with decimalSeparator.
std::string TwoDecimals(double value, std::string_view decimalSeparator);

// The shortest decimal text that reads back to the value, never with an
// exponent, and with decimalSeparator: 0,1 and 1000, not 1000,0.
std::string ShortestText(double value, std::string_view decimalSeparator);

} // namespace kvarnelis
