// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <string_view>
#include <vector>

namespace kvarnelis {

// The rules of a section's wire, which the calculation, the check, the
// protection, the selection and the report all read.

// ρ₁, the resistivity at the service temperature, Ohm·mm²/m: the standard's
// 0,0225 for copper and 0,036 for aluminium, 1,25 times any other.
double ServiceResistivity(double resistivity);

// The cross-section of section i's neutral, mm²: its wire's, else the one
// given, else the phase's.
double NeutralGauge(const LineState& state, int i);

// The conductor of sections 1..N, both conductors where the double length
// is counted: copper and aluminium in kg, any other material in dm³.
struct ConductorAmount {
    double copperKg = 0;
    double aluminiumKg = 0;
    double otherDm3 = 0;
    // The insulated carrier of СИП-2, aluminium alloy by the product's
    // definition (ГОСТ 31946-2012), by the standard method.
    double carrierAlloyKg = 0;
};
inline constexpr double CopperDensity = 8.89;    // kg/dm³
inline constexpr double AluminiumDensity = 2.70; // kg/dm³
inline constexpr double AlloyDensity = 2.70;     // kg/dm³, of the carrier's Al–Mg–Si alloy
// The kind of wire whose neutral is its alloy carrier.
inline constexpr std::string_view CarrierAlloyKind = "СИП-2";
// With each section's cross-section GaugeList[gauges[i - 1]], or as the
// state holds it when gauges is empty: by the standard method every phase
// of the line and its neutral, by the simple one the wire once or twice.
ConductorAmount ConductorOf(const LineState& state, const std::vector<int>& gauges = {});

} // namespace kvarnelis
