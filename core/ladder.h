// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

namespace kvarnelis {

// Reduces the ladder of elements 1..N from its far end and walks it forward,
// writing the resistances, the section currents and the receiver voltages.
// Every receiver is a constant resistance from its rated voltage and power.
void ComputeLadder(LineState& state);

} // namespace kvarnelis
