// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/hard_lines.h"

#include "core/element.h"
#include "core/wire_tables.h"
#include "selection/gauge_selection.h"

#include <algorithm>
#include <cmath>

namespace kvarnelis::bench {

namespace {

// Positions in GaugeList, not areas: the fitting loop below compares sizes by index, so a size
// inserted into the table shifts these.
constexpr int Gauge0_5 = 4;
constexpr int Gauge1_0 = 6;
constexpr int Gauge1_5 = 7;
constexpr int Gauge2_5 = 8;
constexpr int Gauge4 = 9;
constexpr int Gauge35 = 14;

double Uniform(std::mt19937_64& random, double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random);
}

} // namespace

// The draws come in a fixed order from the caller's generator, so adding, dropping or moving one
// changes this line and those drawn after it.
HardLine RandomHardLine(std::mt19937_64& random) {
    HardLine hard;
    LineState& line = hard.line;
    line.VoltageofLine = std::uniform_int_distribution<int>(220, 400)(random);
    line.NumberofSink = std::uniform_int_distribution<int>(40, 50)(random);
    line.DeviationofVoltage = random() % 2 ? 10 : 15;
    line.DoubleLength = random() % 2 ? 2 : 1;
    // Repeats are weights: 1,5 mm² takes seven of the ten places, the other three one each.
    const int smallest[] = {Gauge1_5, Gauge1_5, Gauge1_5, Gauge1_5, Gauge1_5,
                            Gauge1_5, Gauge1_5, Gauge0_5, Gauge1_0, Gauge2_5};
    hard.smallest = smallest[random() % std::size(smallest)];
    const int mix = static_cast<int>(random() % 4); // copper, aluminium, both, another
    std::vector<double> lengths;
    for (int i = 1; i <= line.NumberofSink; ++i) {
        // Power grows with the supply to keep currents alike: 450 VA at 220 V and 818 VA at 400 V
        // both draw about 2 A.
        const double scale = line.VoltageofLine / 220.0;
        double resistivity = CopperResistivity;
        if (mix == 1 || (mix == 2 && random() % 2))
            resistivity = AluminiumResistivity;
        if (mix == 3)
            resistivity = std::round(Uniform(random, 0.02, 0.06) * 10000) / 10000;
        // Kept unrounded, so that each try stretches the drawn length and rounding does not build
        // up; the element's length of 1 is overwritten there.
        lengths.push_back(Uniform(random, 1.5, 21));
        line.Elements[i] = {.power =
                                static_cast<int>(std::lround(Uniform(random, 50, 450) * scale)),
                            .sinkVoltage = line.VoltageofLine,
                            .length = 1,
                            .gauge = 1.5,
                            .resistivity = resistivity};
        line.EnteredElement[i] = true;
    }
    line.DataEntered = true;
    // Stretched or shrunk until one size for all lies in 4..35 mm².
    double stretch = 1;
    // If no try fits, the line goes back with the last lengths tried.
    for (int tries = 0; tries < 60; ++tries) {
        for (int i = 1; i <= line.NumberofSink; ++i)
            line.LengthofLine(i) =
                std::clamp(std::round(lengths[i - 1] * stretch * 10) / 10, 0.1, 1000.0);
        const GaugeProposal one = ProposeGauges(line, SelectionWay::Uniform, hard.smallest);
        // No passing size counts as past the end of the list, so the line shrinks.
        const int size = one.found ? one.sections[0].gaugeIndex : GaugeList.size();
        if (size >= Gauge4 && size <= Gauge35)
            break;
        // The factors are not inverses: 1.25 × 0.85 = 1.0625, so an overshoot does not return to
        // the same stretch.
        stretch *= size < Gauge4 ? 1.25 : 0.85;
    }
    return hard;
}

} // namespace kvarnelis::bench
