// SPDX-License-Identifier: GPL-3.0-or-later
// The step both of the selection's knapsack bounds build their tables with.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

namespace kvarnelis {

// The weight of a size that takes no part.
inline constexpr int KnapsackRemoved = std::numeric_limits<int>::max() / 4;

// The table with one section more: for each capacity c (cells), the least
// volume of the sections so far whose weights sum to at most c, from the
// table of the others. The section's size o weighs weights[o] cells and
// holds wireLength · gauges[o] of conductor.
inline std::vector<double> WithSection(const std::vector<double>& from,
                                       const std::vector<int>& weights, double wireLength,
                                       const std::vector<double>& gauges) {
    std::vector<double> to(from.size(), std::numeric_limits<double>::infinity());
    for (std::size_t o = 0; o < gauges.size(); ++o) {
        const int w = weights[o];
        if (w == KnapsackRemoved)
            continue;
        const double volume = wireLength * gauges[o];
        for (std::size_t c = static_cast<std::size_t>(w); c < to.size(); ++c)
            to[c] = std::min(to[c], volume + from[c - static_cast<std::size_t>(w)]);
    }
    return to;
}

} // namespace kvarnelis
