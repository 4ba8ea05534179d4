// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

namespace kvarnelis {

// The calculation of the line's method into the state's results: the
// ladder, or the standard method's currents and voltages; and with a
// protective device, the fault loops (protection.h). The results keep what
// they were computed from.
void ComputeLine(LineState& state);

} // namespace kvarnelis
