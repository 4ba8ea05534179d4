// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/wire_tables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnelis {

// A line holds at most this many receivers; elements are numbered from 1.
inline constexpr int MaxElements = 50;

// What the entry fields of the window accept: the integer fields, and the
// real ones with their step and the decimals they show and hold.
struct IntegerRange {
    int minimum;
    int maximum;
};
struct RealRange {
    double minimum;
    double maximum;
    double step;
    int decimals;
};
inline constexpr IntegerRange SupplyRange{1, 1000};           // V
inline constexpr IntegerRange ReceiversRange{1, MaxElements}; // N
inline constexpr IntegerRange PowerRange{1, 20000};           // VA
inline constexpr IntegerRange SinkVoltageRange{1, 1000};      // V
inline constexpr IntegerRange ElementNumberRange{1, MaxElements};
inline constexpr RealRange LengthRange{0.1, 1000, 0.1, 1};           // m
inline constexpr RealRange ResistivityRange{0.0001, 100, 0.0001, 4}; // Ohm·mm²/m

// Whether the value is one a field showing that many decimals can hold: the
// nearest double to a decimal of at most that many places.
bool HoldsDecimals(double value, int decimals);

// The line's name and object: at most this many characters each.
inline constexpr int MaxLineTextLength = 200;

// Why a text cannot be the line's name or object, or nothing: not UTF-8,
// longer than MaxLineTextLength characters, or holding a control character
// (a line end or a tab too: each is one line of the report).
std::optional<std::string> LineTextFault(std::string_view text);

// The deviations the menu offers, percent below the supply, in menu order.
inline constexpr int Deviations[] = {5, 10, 15};

// Choices as a sentence lists them: "a, b или c".
std::string ChoiceList(const std::vector<std::string>& choices);

// The deviations as a sentence lists them: "5, 10 или 15".
std::string DeviationChoices();

// What the editor holds at start-up and again after a reset.
struct StartValues {
    int supply;         // V
    int receivers;      // N
    int power;          // VA
    int sinkVoltage;    // V, the receiver's rated voltage
    double length;      // m
    int gaugeIndex;     // into GaugeList
    Material material;  // the material chosen
    double resistivity; // Ohm·mm²/m, in the field for another material
    bool doubleLength;  // both conductors counted
    int elementNumber;  // the element on show
    int deviation;      // percent below the supply
};
inline constexpr StartValues ElementDefaults{
    .supply = 220,
    .receivers = 1,
    .power = 100,
    .sinkVoltage = 220,
    .length = 0.1,
    .gaugeIndex = DefaultGaugeIndex,
    .material = Material::Copper,
    .resistivity = 0.0001,
    .doubleLength = true,
    .elementNumber = 1,
    .deviation = 5,
};

} // namespace kvarnelis
