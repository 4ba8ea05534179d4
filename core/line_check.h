// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <string>

namespace kvarnelis {

// The lowest receiver voltage the chosen deviation permits below the supply
// of the moment, V.
double LowestPermittedVoltage(const LineState& state);

// The check's two judgements of element i: its receiver below the lowest
// permitted voltage, and its section, copper or aluminium of a listed
// cross-section, carrying more than its permissible current.
bool ReceiverTooLow(const LineState& state, int i, double lowest);
bool SectionOverheated(const LineState& state, int i);
// Whether the check finds nothing: no receiver too low, no section
// overheated.
bool CheckPasses(const LineState& state);

// One line, ended by LF, for every receiver below the permitted voltage and
// every copper or aluminium section carrying more than its permissible
// current, receiver before section, in element order. Uses the supply voltage
// and deviation of the moment.
std::string CheckReport(const LineState& state);

} // namespace kvarnelis
