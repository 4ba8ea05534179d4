// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// The standard method's: cos φ, each conductor's reactance and the demand
// factor.
inline constexpr RealRange PowerFactorRange{0.1, 1, 0.01, 2};
inline constexpr RealRange ReactanceRange{0, 1, 0.01, 2}; // Ohm/km
inline constexpr RealRange DemandFactorRange{0.1, 1, 0.01, 2};
// The protection's loop before the line, Zвн.
inline constexpr RealRange SourceLoopRange{0, 10, 0.001, 3}; // Ohm

// The selection's options: the margin kept above the permitted voltage,
// percent of the supply, and how many different sizes one line may have.
inline constexpr RealRange MarginRange{0, 5, 0.1, 1};
inline constexpr IntegerRange MaxSizesRange{2, 4};

// The deviations the menu offers, percent below the supply, in menu order.
inline constexpr int Deviations[] = {5, 10, 15};

} // namespace kvarnelis
