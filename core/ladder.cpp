// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ladder.h"

namespace kvarnelis {

// Solves the line in one pass each way, without iteration: resistances are folded from the far end
// towards the supply, then currents and voltages are unfolded from the supply outward. An empty
// line leaves the state untouched.
void ComputeLadder(LineState& state) {
    const int count = ElementsInUse(state);
    if (count < 1)
        return;
    const double lengthFactor = state.DoubleLength;

    for (int i = 1; i <= count; ++i) {
        // The square is formed in integers: at most 1000 V squared.
        const int voltageSquared = state.VoltageofSink(i) * state.VoltageofSink(i);
        state.ResistanceofSink[i] = static_cast<double>(voltageSquared) / state.PowerofSink(i);
        state.ResistanceofLine[i] = lengthFactor * state.ResistivityofLine(i) *
                                    state.LengthofLine(i) / state.GaugeofLine(i);
    }

    state.ResistanceofNode[count] = state.ResistanceofSink[count];
    // Descends because ResistanceofRest[i], all that lies beyond point i-1, must be known before
    // it joins receiver i-1 in parallel. With two 484 Ohm receivers and 1 Ohm sections,
    // ResistanceofRest[2] is 485 and ResistanceofNode[1] is 485·484/969, about 242.25 Ohm.
    for (int i = count; i >= 2; --i) {
        state.ResistanceofRest[i] = state.ResistanceofNode[i] + state.ResistanceofLine[i];
        state.ResistanceofNode[i - 1] =
            (state.ResistanceofRest[i] * state.ResistanceofSink[i - 1]) /
            (state.ResistanceofRest[i] + state.ResistanceofSink[i - 1]);
    }
    state.ResistanceofRest[1] = state.ResistanceofNode[1] + state.ResistanceofLine[1];

    const double supply = state.VoltageofLine;
    state.CurrentofLine[1] = supply / state.ResistanceofRest[1];
    state.VoltageonSink[1] = supply - state.CurrentofLine[1] * state.ResistanceofLine[1];
    // Each section is fed by the voltage its predecessor left, so this order cannot be reversed.
    for (int i = 2; i <= count; ++i) {
        state.CurrentofLine[i] = state.VoltageonSink[i - 1] / state.ResistanceofRest[i];
        state.VoltageonSink[i] =
            state.VoltageonSink[i - 1] - state.CurrentofLine[i] * state.ResistanceofLine[i];
    }
}

} // namespace kvarnelis
