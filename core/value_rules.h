// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/entry_ranges.h"

#include <optional>
#include <string>
#include <string_view>

namespace kvarnelis {

// The values of a line that come from outside the editor's own fields: a
// line file, a pasted block, a table file, the command line. Each value is
// judged here, once, and its fault told in one way, so that every way in
// takes the same values and says the same of the others.
enum class ValueField {
    Supply,      // V
    Receivers,   // N
    Deviation,   // percent
    Power,       // VA
    SinkVoltage, // V
    Length,      // m
    Gauge,       // mm², a value of GaugeList
    Resistivity, // Ohm·mm²/m
    // The standard method's.
    PowerFactor,  // cos φ
    NeutralGauge, // mm², a value of GaugeList
    Reactance,    // Ohm/km
    DemandFactor,
    // The protection's.
    SourceLoop, // Ohm
    // The selection's options.
    Margin,   // percent of the supply
    MaxSizes, // different cross-sections on one line
};

// A field's rule, one row for each: what it is called in a sentence, the
// unit after its numbers, and the values it takes.
struct ValueRule {
    enum Kind {
        Whole,     // an integer of `whole`
        Real,      // a real of `real`, held to its decimals
        Deviation, // one of Deviations
        Gauge,     // a value of GaugeList
    };
    ValueField field;
    std::string_view what; // "мощность приёмника"
    std::string_view unit; // " ВА", with its space; empty for none
    Kind kind;
    IntegerRange whole = {};
    RealRange real = {};
};
const ValueRule& RuleOf(ValueField field);

// What the field is called in a sentence: "мощность приёмника".
std::string_view FieldName(ValueField field);

// Why value cannot be the field's, as the end of a sentence after "а ":
// "мощность приёмника бывает целым от 1 до 20000 ВА". Nothing when it can.
// Numbers in the words use decimalSeparator.
std::optional<std::string> ValueFault(ValueField field, double value,
                                      std::string_view decimalSeparator);

// Whether the value is one a field showing that many decimals can hold: the
// nearest double to a decimal of at most that many places.
bool HoldsDecimals(double value, int decimals);

// The deviations as a sentence lists them: "5, 10 или 15".
std::string DeviationChoices();

// The item of GaugeList whose value this is, exactly; the one lookup of a
// cross-section by its value outside the editor's drop-down.
std::optional<int> GaugeItemOf(double value);

} // namespace kvarnelis
