// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <string>
#include <vector>

namespace kvarnelis {

// The lowest receiver voltage the chosen deviation permits below the supply
// of the moment, V.
double LowestPermittedVoltage(const LineState& state);

// The check's two judgements of element i: its receiver below the lowest
// permitted voltage, and its section, copper or aluminium of a listed
// cross-section, carrying more than its permissible current.
bool ReceiverTooLow(const LineState& state, int i, double lowest);
bool SectionOverheated(const LineState& state, int i);
// The cross-section of section i's neutral, mm²: the phase's when not given.
double NeutralGauge(const LineState& state, int i);
// With the standard method: section i's neutral, copper or aluminium of a
// listed cross-section, carrying more than its permissible current.
bool NeutralOverheated(const LineState& state, int i);
// One thing the check finds: a receiver below the lowest permitted voltage,
// or a section carrying more than its permissible current.
struct CheckFinding {
    // The neutral's overheating is the standard method's alone.
    enum Kind { ReceiverTooLow, SectionOverheated, NeutralOverheated } kind;
    int element;  // 1..N: the receiver, or the section leading to it
    double value; // V at the receiver, or A in the section's phase or neutral
    double limit; // the lowest permitted V, or the permissible A

    bool operator==(const CheckFinding&) const = default;
};

// Everything the check finds, receiver before section, in element order,
// with the supply voltage and deviation of the moment.
std::vector<CheckFinding> CheckFindings(const LineState& state);

// Whether the check finds nothing: no receiver too low, no section
// overheated.
bool CheckPasses(const LineState& state);

// One line, ended by LF, for each finding, in their order.
std::string CheckReport(const LineState& state, const std::vector<CheckFinding>& findings);
std::string CheckReport(const LineState& state);

} // namespace kvarnelis
