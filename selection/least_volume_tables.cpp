// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/least_volume.h"

#include <algorithm>

namespace kvarnelis::search {

// Narrows the usable sizes of each section and builds from them the lower bounds the search is cut
// by. RemoveTooHot strikes sizes by the least current a passing line can have; Standard instead
// fills the sizes from its fixed currents, then adds up least volumes, fault loops and drops.
// TailTables grows its tables from the far end, each from the one beyond it. They share usable_,
// whose lists run from thinnest to thickest, so front and back give the extremes.
bool LeastVolume::RemoveTooHot() {
    const double supply = trial_.line().VoltageofLine;
    std::vector<double> forward(static_cast<std::size_t>(n_) + 1, supply); // V, at point k
    for (int k = 1; k <= n_; ++k) {
        double drop = 0; // V, the largest section k can have
        for (const int g : usable_[k]) {
            const auto permissible = trial_.Permissible(k, g);
            // A size that is not judged may carry any current, so its drop has no bound: forward
            // is minus infinity from here on, and the permitted limit takes over in the walk back.
            drop = std::max(drop, permissible ? *permissible * Resistance(k, g)
                                              : std::numeric_limits<double>::infinity());
        }
        forward[k] = forward[k - 1] - drop;
    }
    bool removed = false;
    double voltage = std::max(trial_.limit(), forward[n_]); // V, at point j
    double current = 0;                                     // A, of section j
    for (int j = n_; j >= 1; --j) {
        // With 200 V at a last receiver of 20 Ohm, its section carries at least 10 A and a size
        // permitted 9 A goes. If the thickest size left has 0.5 Ohm, the point before has at least
        // 205 V.
        current += voltage / sinkResistance_[j];
        // Lowered a little, so that rounding does not strike a size the check would pass.
        const double least = current * (1 - 1e-12) - CurrentSlack;
        auto& usable = usable_[j];
        const auto cold = std::remove_if(usable.begin(), usable.end(), [&](int g) {
            const auto permissible = trial_.Permissible(j, g);
            return permissible && *permissible < least;
        });
        removed = removed || cold != usable.end();
        usable.erase(cold, usable.end());
        // An empty section gives false even where sizes were removed, so false alone does not tell
        // a settled line from a hopeless one.
        if (usable.empty())
            return false; // the line cannot pass at all
        const double thickest = Resistance(j, usable.back());
        voltage = std::max({voltage + current * thickest, forward[j - 1], trial_.limit()});
    }
    return removed;
}

double LeastVolume::Resistance(int k, int g) const {
    return trial_.ResistanceTimesGauge(k) / GaugeList[g].value;
}

void LeastVolume::TailLoops() {
    // The entry at n + 1 stays 0, the loop of no section, and starts the sum.
    tailLoop_.assign(static_cast<std::size_t>(n_) + 2, 0);
    for (int j = n_; j >= 1; --j)
        tailLoop_[j] =
            tailLoop_[j + 1] + (usable_[j].empty() ? 0 : trial_.Loop(j, usable_[j].back()));
}

void LeastVolume::Standard() {
    const LineState& line = trial_.line();
    standardLine_ = StandardLineOf(line);
    currents_ = ComputeStandard(standardLine_);
    tailThinnest_.assign(static_cast<std::size_t>(n_) + 2, 0);
    for (int j = n_; j >= 1; --j) {
        const std::size_t i = static_cast<std::size_t>(j - 1);
        double phase = 0; // A, the largest phase current
        for (const auto current : currents_.phaseCurrent[i])
            phase = std::max(phase, std::abs(current));
        const double neutral = std::abs(currents_.neutralCurrent[i]);
        // Sizes are appended in rising order, which keeps usable_ thinnest first; its lists must
        // be empty on entry.
        for (int g = options_.smallest; g <= Thickest; ++g) {
            const auto permissible = trial_.Permissible(j, g);
            // A neutral not given is of the phase's size.
            const bool own = line.NeutralGaugeofLine(j) > 0;
            if (permissible && (phase > *permissible || (!own && neutral > *permissible)))
                continue;
            if (!trial_.Overloaded(j, g))
                usable_[j].push_back(g);
        }
        // A section without a size makes its own tail and every longer one infinite.
        tailThinnest_[j] =
            usable_[j].empty()
                ? Infinite
                : tailThinnest_[j + 1] + trial_.WireLength(j) * GaugeList[usable_[j].front()].value;
    }
    TailLoops();
    DropBounds();
}

void LeastVolume::DropBounds() {
    const PhaseTriple supply = SupplyVoltages(standardLine_.supply);
    for (std::size_t p = 0; p < 3; ++p) {
        // Sections beyond the phase's last receiver take no part in its voltage and are left out
        // of its bound.
        int last = 0;
        for (int k = 1; k <= n_; ++k) {
            const Phase phase = standardLine_.receivers[static_cast<std::size_t>(k - 1)].phase;
            if (phase == Phase::ABC || static_cast<std::size_t>(phase) == p)
                last = k;
        }
        if (last == 0)
            continue;
        std::vector<DropSection> sections;
        for (int m = 1; m <= last; ++m) {
            DropSection& section = sections.emplace_back();
            section.wireLength = trial_.WireLength(m);
            for (const int g : usable_[m]) {
                section.gauges.push_back(GaugeList[g].value);
                // A step from zero voltage leaves only the drop, negative, so its sign is turned.
                section.drops.push_back(-StandardStep(m, g, PhaseTriple{})[p]);
            }
        }
        drops_.push_back({p, DropBound(std::move(sections), supply[p], trial_.limit(), DropCells)});
    }
}

void LeastVolume::TailTables() {
    tails_.assign(static_cast<std::size_t>(n_) + 2, {});
    TailTable& beyond = tails_[n_ + 1];
    beyond.cells.assign(static_cast<std::size_t>(cells_), {});
    beyond.cells[0] = {0, 1, 0};
    // Each pass completes table j + 1 before growing table j from it; the pass at 0 only completes
    // table 1.
    for (int j = n_; j >= 0; --j) {
        TailTable& table = tails_[j + 1];
        // The least volume up to each cell, and the least Q anywhere.
        table.leastVolumeUpTo.resize(static_cast<std::size_t>(cells_));
        double least = Infinite;
        for (int c = 0; c < cells_; ++c) {
            least = std::min(least, table.cells[c].volume);
            table.leastVolumeUpTo[c] = least;
            table.leastQ = std::min(table.leastQ, table.cells[c].q);
        }
        if (j == 0)
            break;
        TailTable& next = tails_[j];
        next.cells.assign(static_cast<std::size_t>(cells_), {});
        const double w = trial_.WireLength(j);
        const double rs = trial_.ResistanceTimesGauge(j);
        for (const TailCell& tail : table.cells) {
            if (tail.volume == Infinite)
                continue;
            // From P = 1, Q = 0, a receiver of 20 Ohm gives Q = 0.05 and a section of 0.4 Ohm then
            // P = 1.02, which falls in cell 2 where cells are 0.008 wide.
            const double q = tail.q + tail.p / sinkResistance_[j];
            for (const int g : usable_[j]) {
                // Section j carries V_N·Q, and V_N is at least V_min.
                const auto permissible = trial_.Permissible(j, g);
                if (permissible && trial_.limit() * q > *permissible + CurrentSlack)
                    continue;
                const double s = GaugeList[g].value;
                const double p = tail.p + q * rs / s;
                if (p > farRatio_)
                    continue; // the far receiver below V_min, whatever comes before
                // P at the very top of the range can index one past the end, so it is held in the
                // last cell.
                TailCell& into = next.cells[std::min(CellOf(p), cells_ - 1)];
                // The three minima may come from different tails: volume 5 with Q 0.2 and volume 7
                // with Q 0.1 are kept as 5 and 0.1, which is still a bound from below for both.
                into.volume = std::min(into.volume, tail.volume + w * s);
                into.p = std::min(into.p, p);
                into.q = std::min(into.q, q);
            }
        }
    }
}

} // namespace kvarnelis::search
