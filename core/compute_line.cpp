// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compute_line.h"

#include "core/ladder.h"
#include "core/protection.h"
#include "core/standard_method.h"

#include <algorithm>
#include <array>
#include <complex>

namespace kvarnelis {

namespace {

// Loop results count from 0 and the state's receivers from 1, so entry 0 goes to slot 1. With no
// protection to judge, it returns early and leaves whatever those slots held.
void ComputeProtection(LineState& state) {
    if (!Protected(state))
        return;
    const FaultLoops loops = ComputeFaultLoops(state);
    for (std::size_t i = 0; i < loops.impedance.size(); ++i) {
        state.LoopImpedanceofSink[i + 1] = loops.impedance[i];
        state.FaultCurrentofSink[i + 1] = loops.current[i];
    }
}

} // namespace

void ComputeLine(LineState& state) {
    state.ComputedFrom = CalculationInputOf(state);
    // Has to come before the method is chosen: the simple branch returns early, and the fault
    // loops are needed with either method.
    ComputeProtection(state);
    if (state.Calculation.method == Method::Simple) {
        ComputeLadder(state);
        return;
    }
    const StandardResults results = ComputeStandard(StandardLineOf(state));
    for (std::size_t i = 0; i < results.receiverVoltage.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        std::array<double, 3> currents{}, voltages{};
        for (std::size_t p = 0; p < 3; ++p) {
            currents[p] = std::abs(results.phaseCurrent[i][p]);
            voltages[p] = PhaseVoltageOf(p, results.pointVoltage[i][p]);
        }
        state.PhaseCurrentofLine[k] = currents;
        // The section's single current is that of its most loaded phase: magnitudes of 10, 4 and 7
        // A store 10.
        state.CurrentofLine[k] = *std::max_element(currents.begin(), currents.end());
        state.NeutralCurrentofLine[k] = std::abs(results.neutralCurrent[i]);
        state.PhaseVoltageonPoint[k] = voltages;
        state.VoltageonSink[k] = results.receiverVoltage[i];
    }
}

} // namespace kvarnelis
