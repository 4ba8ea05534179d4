// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/trial.h"

#include <algorithm>

namespace kvarnelis::search {

// Judges a choice against the taper and the limit on distinct sizes, and thins a passing one by
// trial, keeping a step down only where the options and the solved line allow it.
bool MeetsOptions(const std::vector<int>& gauges, const SelectionOptions& options) {
    // Sizes may not grow away from the supply: 5, 4, 4 meets the taper, 4, 5 does not.
    if (options.tapered && !std::is_sorted(gauges.rbegin(), gauges.rend()))
        return false;
    if (options.maxSizes > 0) {
        std::vector<int> sizes = gauges;
        std::sort(sizes.begin(), sizes.end());
        if (std::unique(sizes.begin(), sizes.end()) - sizes.begin() > options.maxSizes)
            return false;
    }
    return true;
}

// Sweeps repeat until one thins nothing. The trial may be left holding a rejected choice, so set
// and solve it again before reading its results.
void ThinWhilePassing(Trial& trial, std::vector<int>& gauges, const SelectionOptions& options) {
    for (bool thinner = true; thinner;) {
        thinner = false;
        for (int i = trial.count(); i >= 1; --i) {
            while (gauges[i - 1] > options.smallest) {
                --gauges[i - 1];
                bool passes = MeetsOptions(gauges, options);
                if (passes) {
                    trial.SetAll(gauges);
                    trial.Solve();
                    passes = trial.Passes();
                }
                if (!passes) {
                    ++gauges[i - 1];
                    break;
                }
                thinner = true;
            }
        }
    }
}

} // namespace kvarnelis::search
