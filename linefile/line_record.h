// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/element.h"
#include "core/line_state.h"

#include <string>
#include <vector>

namespace kvarnelis {

// What a line file holds: the line settings and the entered run of
// elements 1..K, which may run past N.
struct LineRecord {
    int supply = 0;    // V
    int receivers = 0; // N
    bool doubleLength = true;
    int deviation = 0; // percent
    std::vector<Element> elements;
    std::string title;  // the line's name, empty when not given
    std::string object; // what it supplies, likewise
    ProjectParticulars project = {};
    CalculationSettings calculation = {};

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
