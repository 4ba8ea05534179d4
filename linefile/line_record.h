// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <vector>

namespace kvarnelis {

// What a line file holds of one entered element.
struct ElementRecord {
    int power = 0;          // VA
    int sinkVoltage = 0;    // V, the receiver's rated voltage
    double length = 0;      // m
    double gauge = 0;       // mm², a value of GaugeList
    double resistivity = 0; // Ohm·mm²/m; exactly Copper- or AluminiumResistivity for those

    bool operator==(const ElementRecord&) const = default;
};

// What a line file holds: the line settings and the entered run of
// elements 1..K, which may run past N.
struct LineRecord {
    int supply = 0;    // V
    int receivers = 0; // N
    bool doubleLength = true;
    int deviation = 0; // percent
    std::vector<ElementRecord> elements;

    bool operator==(const LineRecord&) const = default;
};

// The line as the state holds it: the settings of the moment and the
// elements of the entered run from element 1.
LineRecord RecordOf(const LineState& state);

// A state that holds the line as if it had been typed: elements 1..K
// entered, no results, nothing calculated. DataEntered is true once K is 1
// or more.
LineState LineFrom(const LineRecord& record);

} // namespace kvarnelis
