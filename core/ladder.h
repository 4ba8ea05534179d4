#pragma once

#include "line_output.h"
#include "line_state.h"

#include <string_view>

namespace kvarnelis {

// Reduces the ladder of elements 1..N from its far end and walks it forward,
// writing the resistances, the section currents and the receiver voltages.
// Every receiver is a constant resistance from its rated voltage and power.
void ComputeLadder(LineState& state);

// The calculation command: refuses with a message unless elements 1 and N are
// entered; otherwise writes the input listing, computes the ladder, writes
// the result listing, marks the results as current and reports success.
void RunCalculation(LineState& state, std::string_view decimalSeparator, LineOutput& output);

} // namespace kvarnelis
