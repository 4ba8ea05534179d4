// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "core/wire_catalogue.h"

#include <optional>
#include <string>

namespace kvarnelis {

// One element's input: receiver k and the wire of section k that leads to
// it. A field written here is part of the line's input everywhere: undo
// keeps it, a step that changes it is a step, the line's comparisons see it.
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
    // A name for the report and the table, UTF-8, at most
    // MaxElementNameLength characters; empty when not given.
    std::string name = {};
    // A wire of the catalogue, phase and neutral together; gauge and
    // resistivity are then its phase conductor's, and neutralGauge is not
    // used. None: the cross-section and material as given.
    std::optional<WireItem> wire = std::nullopt;

    bool operator==(const Element&) const = default;
};

} // namespace kvarnelis
