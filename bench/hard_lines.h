// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <random>

namespace kvarnelis::bench {

// A hard line for the cross-section selection: 40–50 receivers of 50–450 VA
// (scaled with the supply), 220–400 V, 10 or 15 %, the double length on or
// off, copper, aluminium, both or another material, sections of 1,5–21 m
// stretched or shrunk until the one size for the whole line that passes
// lies between 4 and 35 mm², so that every section's choice matters.
struct HardLine {
    LineState line;
    int smallest = 0; // into GaugeList: mostly 1,5 mm², now and then 0,5, 1 or 2,5
};
HardLine RandomHardLine(std::mt19937_64& random);

} // namespace kvarnelis::bench
