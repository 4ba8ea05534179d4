// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/least_volume.h"

#include <algorithm>

namespace kvarnelis::search {

// Turns the knapsack's least choice into a passing one and offers it as the best. Each round
// thickens that choice through Mend, judges it once more through Meets and offers it only where it
// has less volume than the best so far. Mend and Meets share one trial, so each sets and solves it
// before reading a result. A round that brings nothing better ends the rounds.
void LeastVolume::StartFromKnapsack() {
    for (int round = 0; round < KnapsackStarts && knapsack_->built(); ++round) {
        const std::vector<int> least = knapsack_->Least();
        if (least.empty())
            return;
        std::vector<int> gauges;
        for (int j = 1; j <= n_; ++j)
            gauges.push_back(usable_[j][least[j - 1]]);
        // Mend gives up where it cannot pass; judged once more, so that
        // nothing but a passing choice is ever the best.
        if (!Mend(gauges) || !Meets(gauges))
            return;
        const double volume = Volume(trial_, gauges);
        if (volume >= bestVolume_ * (1 - VolumeSlack))
            return;
        Offer(gauges, volume);
    }
}

bool LeastVolume::Meets(const std::vector<int>& gauges) {
    trial_.SetAll(gauges);
    trial_.Solve();
    return trial_.Passes() && MeetsOptions(gauges, options_);
}

bool LeastVolume::Mend(std::vector<int>& gauges) {
    // Each round returns or thickens at least one section by a size, so the sizes run out before
    // the rounds do.
    for (int step = 0; step < n_ * static_cast<int>(GaugeList.size()); ++step) {
        trial_.SetAll(gauges);
        trial_.Solve();
        if (trial_.Passes()) {
            ThinWhilePassing(trial_, gauges, options_);
            // Thinning may be what brings the choice within the options, so they are judged after
            // it.
            return MeetsOptions(gauges, options_);
        }
        bool hot = false;
        for (int i = 1; i <= n_; ++i) {
            if (trial_.Overheated(i)) {
                if (gauges[i - 1] == usable_[i].back())
                    return false;
                gauges[i - 1] = usable_[i][Slot(i, gauges[i - 1]) + 1];
                hot = true;
            }
        }
        // Thicker sizes raise the currents, so the line is solved anew before voltage or loop is
        // weighed.
        if (hot)
            continue;
        // Gradient takes positions in usable_, while gauges holds indices into GaugeList.
        std::vector<int> sizes;
        for (int j = 1; j <= n_; ++j)
            sizes.push_back(Slot(j, gauges[j - 1]));
        std::vector<double> gradient;
        knapsack_->Gradient(sizes, gradient);
        const bool voltage = trial_.AnyTooLow();
        int pick = 0;
        double most = 0; // of the gain per cm³
        for (int i = 1; i <= n_; ++i) {
            if (gauges[i - 1] == usable_[i].back())
                continue;
            const int g = gauges[i - 1];
            const int thicker = usable_[i][sizes[i - 1] + 1];
            const double gain = voltage
                                    ? gradient[i - 1] * (Resistance(i, g) - Resistance(i, thicker))
                                    : trial_.Loop(i, g) - trial_.Loop(i, thicker);
            const double cost =
                trial_.WireLength(i) * (GaugeList[thicker].value - GaugeList[g].value);
            // A gain of 0.02 at a cost of 100 beats 0.03 at 300; pick stays 0 where no thickening
            // gains.
            if (gain / cost > most) {
                most = gain / cost;
                pick = i;
            }
        }
        if (pick == 0)
            return false;
        gauges[pick - 1] = usable_[pick][sizes[pick - 1] + 1];
    }
    return false;
}

} // namespace kvarnelis::search
