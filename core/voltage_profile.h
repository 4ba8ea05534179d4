// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <array>
#include <vector>

namespace kvarnelis {

// The voltage along the line after a calculation: the supply at distance 0
// and every receiver at the sum of the section lengths up to it, as entered
// (the length factor counts conductors, not distance).
struct ProfilePoint {
    double distance; // m from the supply
    double voltage;  // V
    bool belowLimit; // a receiver under the permitted voltage; never the supply
};
struct VoltageProfile {
    std::vector<ProfilePoint> points; // the supply first, then receivers 1..N
    double limit;                     // V, the lowest permitted, as the check judges it
    int deviation;                    // percent
    // A three-phase line of the standard method: the voltage of phases A, B
    // and C at the supply and at every receiver's point; empty otherwise.
    std::vector<std::array<double, 3>> phases = {};
};

// The profile of the stored results, judged against the supply voltage and
// deviation of the moment, as the check does.
VoltageProfile ProfileOf(const LineState& state);

// Round tick values for an axis that shows minimum..maximum: about count of
// them, each a multiple of 1, 2 or 5 times a power of ten, the first at or
// below minimum and the last at or above maximum.
std::vector<double> RoundTicks(double minimum, double maximum, int count);

} // namespace kvarnelis
