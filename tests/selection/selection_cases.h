// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the selection's tests share: the sizes they name, a proposal's sizes
// and their conductor, and the feeder of known answers.

#include "core/wire_tables.h"
#include "selection/gauge_selection.h"
#include "tests/fixtures/sample_lines.h"

#include <vector>

namespace kvarnelis::tests {

// Items of GaugeList.
inline constexpr int Gauge1_5 = 7;
inline constexpr int Gauge10 = 11;
inline constexpr int Thickest = 15;

inline std::vector<int> GaugesOf(const GaugeProposal& proposal) {
    std::vector<int> gauges;
    for (const SectionChoice& section : proposal.sections)
        gauges.push_back(section.gaugeIndex);
    return gauges;
}

// Σ f·L·S of sections 1..N with these sizes.
inline double VolumeOf(const LineState& line, const std::vector<int>& gauges) {
    double volume = 0;
    for (int i = 1; i <= line.NumberofSink; ++i)
        volume += line.DoubleLength * line.LengthofLine(i) * GaugeList[gauges[i - 1]].value;
    return volume;
}

// An aluminium feeder of 8 loads of 600 VA, 20 m apart, at 220 V, 5 %:
// one size for all takes 10 mm², with 0,77 V to spare at the far end.
inline LineState Feeder() {
    LineState line = EmptyLine(220, 8, true);
    for (int i = 1; i <= 8; ++i)
        Enter(line, i, {600, 220, 20, 2.5, AluminiumResistivity});
    return line;
}

} // namespace kvarnelis::tests
