// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/element.h"

namespace kvarnelis {

// Moves one element between an Element and the state's parallel arrays, where the same index k in
// each array belongs to one receiver and its section.
void StoreElement(LineState& state, int k, const Element& element) {
    state.PowerofSink[k] = element.power;
    state.VoltageofSink[k] = element.sinkVoltage;
    state.LengthofLine[k] = element.length;
    state.GaugeofLine[k] = element.gauge;
    state.ResistivityofLine[k] = element.resistivity;
    state.PowerFactorofSink[k] = element.powerFactor;
    state.PhaseofSink[k] = element.phase;
    state.NeutralGaugeofLine[k] = element.neutralGauge;
    state.NameofSink[k] = element.name;
}

// Reads back the same nine fields StoreElement writes. AcceptedValues relies on this to keep what
// the editor does not hold, so a new field needs a line in both.
Element ElementAt(const LineState& state, int k) {
    return {.power = state.PowerofSink[k],
            .sinkVoltage = state.VoltageofSink[k],
            .length = state.LengthofLine[k],
            .gauge = state.GaugeofLine[k],
            .resistivity = state.ResistivityofLine[k],
            .powerFactor = state.PowerFactorofSink[k],
            .phase = state.PhaseofSink[k],
            .neutralGauge = state.NeutralGaugeofLine[k],
            .name = state.NameofSink[k]};
}

} // namespace kvarnelis
