// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/element_entry.h"

#include <algorithm>

namespace kvarnelis {

void MarkResultsStale(LineState& state) {
    state.Calculated = false;
}

// No material chosen gives the stored value back, Other takes the typed value, and a listed
// material takes its own resistivity.
double ChosenResistivity(std::optional<Material> material, double otherResistivity, double stored) {
    if (!material)
        return stored;
    return *material == Material::Other ? otherResistivity : MaterialOf(*material).resistivity;
}

// Works on a copy of the stored element, so the fields the entry lacks, such as the power factor,
// phase and name, carry over.
Element AcceptedValues(const LineState& state, int k, const ElementEntry& entry) {
    Element element = state.Elements[k];
    element.power = entry.power;
    element.sinkVoltage = entry.sinkVoltage;
    element.length = entry.length;
    // Leaves before the cross-section and material are read from the entry, which may not be able
    // to show this wire's size.
    if (element.wire && entry.wireAsShown)
        return element;
    element.gauge = entry.gauge;
    element.resistivity =
        ChosenResistivity(entry.material, entry.otherResistivity, state.ResistivityofLine(k));
    const Element& stored = state.Elements[k];
    // Exact comparison is meant: values left alone come back identical, and any difference drops
    // the catalogue wire.
    if (element.gauge != stored.gauge || element.resistivity != stored.resistivity)
        element.wire.reset();
    return element;
}

AcceptedElement AcceptElement(LineState& state, const LineSettings& settings, int k,
                              const ElementEntry& entry) {
    state.DataEntered = true;
    MarkResultsStale(state);
    state.VoltageofLine = settings.supply;
    state.NumberofSink = settings.receivers;
    state.DoubleLength = settings.doubleLength ? 2 : 1;

    state.NumberofElement = k;
    state.Elements[k] = AcceptedValues(state, k, entry);
    state.EnteredElement[k] = true;

    // The element number's control holds its value within 1..N, and k is one
    // of its values.
    const int next = std::min(k + 1, ElementsInUse(state));
    // Relies on N and the entered mark being stored above. With N = 5, accepting element 2 leads
    // to 3; accepting 5 stays at 5, which now counts as entered.
    return {.elementNumber = next, .showElement = state.EnteredElement[next]};
}

WalkBack WalkBackElementNumber(const LineState& state, int number) {
    // The clamp keeps the array index in range; a number pulled in by it costs no message. With
    // only 1 and 2 entered, 5 walks to 3 with two messages.
    WalkBack walk{.restsAt = std::clamp(number, 1, MaxElements), .messages = 0};
    while (walk.restsAt >= 2 && !state.EnteredElement[walk.restsAt - 1]) {
        --walk.restsAt;
        ++walk.messages;
    }
    return walk;
}

// A setting committed again as it stands, as Enter in its field does,
// changes nothing.
void ChangeSupply(LineState& state, int volts) {
    if (volts == state.VoltageofLine)
        return;
    state.VoltageofLine = volts;
}

int ChangeReceivers(LineState& state, int receivers) {
    if (receivers != state.NumberofSink) {
        state.NumberofSink = receivers;
        // Going from 5 receivers to 6 and back to 5 still leaves the results stale until the next
        // calculation.
        MarkResultsStale(state);
    }
    return state.NumberofSink;
}

void ChangeDoubleLength(LineState& state, bool counted) {
    const int factor = counted ? 2 : 1;
    if (factor == state.DoubleLength)
        return;
    state.DoubleLength = factor;
}

void ChangeDeviation(LineState& state, int percent) {
    state.DeviationofVoltage = percent;
}

} // namespace kvarnelis
