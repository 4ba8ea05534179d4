// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "core/line_state.h"

#include <optional>
#include <string>

namespace kvarnelis {

// One element's input: receiver k and the wire of section k that leads to it.
struct Element {
    int power = 0;          // VA, the receiver's rated power
    int sinkVoltage = 0;    // V, the receiver's rated voltage
    double length = 0;      // m
    double gauge = 0;       // mm², a value of GaugeList
    double resistivity = 0; // Ohm·mm²/m; exactly Copper- or AluminiumResistivity for those
    // What only the standard method reads.
    double powerFactor = 1;                    // cos φ, the current lagging
    std::optional<Phase> phase = std::nullopt; // none: by its number, PhaseByNumber
    double neutralGauge = 0;                   // mm², a value of GaugeList; 0: as the phase's
    std::string name = {};                     // empty when not given

    bool operator==(const Element&) const = default;
};

// Writes the element's values into the state's arrays at k, 1..MaxElements.
// The entered mark is the caller's to set.
void StoreElement(LineState& state, int k, const Element& element);

// The element's values as the state's arrays hold them at k.
Element ElementAt(const LineState& state, int k);

} // namespace kvarnelis
