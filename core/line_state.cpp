// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_state.h"

#include <algorithm>

namespace kvarnelis {

// Tells whether stored results still belong to the present inputs, by comparing the snapshot they
// were computed from with a fresh one. The clamp turns a negative count into an empty line and
// caps a large one at MaxElements.
int ElementsInUse(const LineInput& input) {
    return std::clamp(input.NumberofSink, 0, MaxElements);
}

CalculationInput CalculationInputOf(const LineInput& input) {
    CalculationInput read{.VoltageofLine = input.VoltageofLine,
                          .NumberofSink = input.NumberofSink,
                          .DoubleLength = input.DoubleLength,
                          .Calculation = input.Calculation,
                          .Elements = {}};
    for (int k = 1; k <= ElementsInUse(input); ++k) {
        if (!input.EnteredElement[k])
            continue;
        read.Elements[k] = input.Elements[k];
        // Names are blanked so that renaming an element does not make the results stale.
        read.Elements[k]->name.clear();
    }
    return read;
}

bool ResultsCurrent(const LineState& state) {
    return state.Calculated && state.ComputedFrom &&
           *state.ComputedFrom == CalculationInputOf(state);
}

} // namespace kvarnelis
