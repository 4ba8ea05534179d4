// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <string>

namespace kvarnelis {

// The lowest receiver voltage the chosen deviation permits below the supply
// of the moment, V.
double LowestPermittedVoltage(const LineState& state);

// One line, ended by LF, for every receiver below the permitted voltage and
// every copper or aluminium section carrying more than its permissible
// current, receiver before section, in element order. Uses the supply voltage
// and deviation of the moment.
std::string CheckReport(const LineState& state);

} // namespace kvarnelis
