// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <optional>
#include <string>
#include <vector>

namespace kvarnelis {

// The lowest receiver voltage the chosen deviation permits below the supply
// of the moment, V.
double LowestPermittedVoltage(const LineState& state);

// The check's judgements of element i, one kind of CheckFinding each: its
// receiver below the lowest permitted voltage, and its section, copper or
// aluminium of a listed cross-section, carrying more than its permissible
// current.
bool ReceiverTooLow(const LineState& state, int i, double lowest);
// Section i's permissible current by its cross-section and material, A;
// none where the table does not judge it.
std::optional<int> SectionPermissible(const LineState& state, int i);
bool SectionOverheated(const LineState& state, int i);
// With the standard method: section i's neutral, copper or aluminium of a
// listed cross-section, carrying more than its permissible current.
bool NeutralOverheated(const LineState& state, int i);
// With a protective device: its In above section i's permissible current,
// and receiver k's fault current below its trip current.
bool RatedAboveSection(const LineState& state, int i);
bool FaultCurrentTooLow(const LineState& state, int k);
// One thing the check finds, of the six kinds below: a receiver too low,
// a phase or a neutral too hot, or one of the protection's three.
struct CheckFinding {
    // The neutral's overheating is the standard method's alone; the last
    // three are the protection's.
    enum Kind {
        ReceiverTooLow,
        SectionOverheated,
        NeutralOverheated,
        LineAboveRated,     // the head current above In
        RatedAboveSection,  // In above a section's permissible current
        FaultCurrentTooLow, // a receiver's fault current below Ia
    } kind;
    int element;  // 1..N: the receiver, or the section leading to it; 1 for the head
    double value; // V at the receiver, or A in the section's phase or neutral, or In, or Iк
    double limit; // the lowest permitted V, or the permissible A, or In, or Ia

    bool operator==(const CheckFinding&) const = default;
};

// Everything the check finds, receiver before section, in element order,
// with the supply voltage and deviation of the moment; then, with a
// protective device, the head current, the sections and the receivers it
// fails.
std::vector<CheckFinding> CheckFindings(const LineState& state);

// Whether the check finds nothing: no finding of any kind.
bool CheckPasses(const LineState& state);

// One line, ended by LF, for each finding, in their order.
std::string CheckReport(const LineState& state, const std::vector<CheckFinding>& findings);
std::string CheckReport(const LineState& state);

} // namespace kvarnelis
