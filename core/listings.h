#pragma once

#include "line_output.h"
#include "line_state.h"

#include <string_view>

namespace kvarnelis {

// Replaces the input pane with the line settings and every entered element
// 1..N, six lines each.
void WritePropertyofElements(const LineState& state, std::string_view decimalSeparator,
                             LineOutput& output);

// Replaces the result pane with the line settings, the supply current and
// the voltage at every receiver 1..N.
void WriteAnswer(const LineState& state, LineOutput& output);

} // namespace kvarnelis
