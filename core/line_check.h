#pragma once

#include "line_output.h"
#include "line_state.h"

#include <string>

namespace kvarnelis {

// One line, ended by LF, for every receiver below the permitted voltage and
// every copper or aluminium section carrying more than its permissible
// current, receiver before section, in element order. Uses the supply voltage
// and deviation of the moment.
std::string CheckReport(const LineState& state);

// The check command: nothing without current results; otherwise the report,
// or word that no problem was found.
void RunCheck(const LineState& state, LineOutput& output);

} // namespace kvarnelis
