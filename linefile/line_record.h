// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/element.h"
#include "core/line_state.h"

#include <string>
#include <vector>

namespace kvarnelis {

// What a line file holds: the line's own values and the entered run of
// elements 1..K, which may run past N.
struct LineRecord : LineValues {
    std::vector<Element> elements;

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
