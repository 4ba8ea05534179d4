// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/wire_tables.h"

namespace kvarnelis {

// What the editor holds at start-up and again after a reset.
struct StartValues {
    int supply;         // V
    int receivers;      // N
    int power;          // VA
    int sinkVoltage;    // V, the receiver's rated voltage
    double length;      // m
    int gaugeIndex;     // into GaugeList
    Material material;  // the material chosen
    double resistivity; // Ohm·mm²/m, in the field for another material
    bool doubleLength;  // both conductors counted
    int elementNumber;  // the element on show
    int deviation;      // percent below the supply
};
inline constexpr StartValues ElementDefaults{
    .supply = 220,
    .receivers = 1,
    .power = 100,
    .sinkVoltage = 220,
    .length = 0.1,
    .gaugeIndex = DefaultGaugeIndex,
    .material = Material::Copper,
    .resistivity = 0.0001,
    .doubleLength = true,
    .elementNumber = 1,
    .deviation = 5,
};

} // namespace kvarnelis
