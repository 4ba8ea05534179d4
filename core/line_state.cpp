// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_state.h"

#include <algorithm>

namespace kvarnelis {

// Clamps the count, so a negative N gives 0 and loops from 1 do nothing.
int ElementsInUse(const LineState& state) {
    return std::clamp(state.NumberofSink, 0, MaxElements);
}

} // namespace kvarnelis
