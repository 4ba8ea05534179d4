// SPDX-License-Identifier: GPL-3.0-or-later
// A lower bound of the conductor volume of a line whose far receiver must
// keep a least voltage, for the exact cross-section selection by the
// program's own ladder: receivers as resistances, sections as resistances.
#pragma once

#include "selection/knapsack_table.h"

#include <limits>
#include <vector>

namespace kvarnelis {

// One section and the receiver at its end, as the bound sees them.
struct BoundSection {
    double resistanceTimesGauge = 0; // Ohm·mm²: the section's R is this over its S
    double sinkResistance = 0;       // Ohm, of the receiver
    double wireLength = 0;           // m of conductor: the volume is this times S
    std::vector<double> gauges;      // mm², the sizes it may take, thinnest first
};

// Every passing choice of sizes fits a multiple-choice knapsack: each
// section's size has a weight on a grid of cells and the weights of a
// passing choice add up to at most the capacity. Tables from the far end
// give every tail's least volume for the capacity left, and sizes that
// cannot be part of a choice beating the best known are removed.
class VolumeBound {
public:
    static constexpr int Removed = KnapsackRemoved;
    static constexpr double Infinite = std::numeric_limits<double>::infinity();

    // farRatio is V₀/V_min, with its slack for rounding.
    VolumeBound(std::vector<BoundSection> sections, double farRatio, int cells);

    // Rebuilds around a passing choice (an index into each section's
    // gauges) of this volume, removing what cannot beat it; rebuilt again
    // while that removes sizes, at most a few times.
    void Build(const std::vector<int>& best, double bestVolume);

    bool built() const { return built_; }
    int capacity() const { return cells_; }
    // Section j = 1..N in size o: its weight in cells, or Removed.
    int Weight(int j, int o) const { return weight_[static_cast<std::size_t>(j - 1)][o]; }
    // The least volume of sections j..N whose weights sum to at most left.
    double Tail(int j, int left) const;
    // The choice the tables find least, an index into each section's
    // gauges: it need not pass, but is a good start for one that does.
    std::vector<int> Least() const;
    // The capacity left to sections k+1..N, in cells, when sections 1..k
    // are fixed with the two-port V₀ = alpha·V_k + beta·I_{k+1}: negative
    // when no tail can pass, the whole capacity when this knows nothing.
    int Left(int k, double alpha, double beta) const;

    // V₀/V_N per volt at the far receiver and its gradient in the
    // sections' resistances, 1/Ohm, for these sizes (each an index into
    // gauges). It is exactly linear in each resistance alone.
    double Gradient(const std::vector<int>& sizes, std::vector<double>& gradient) const;

private:
    bool Weigh(const std::vector<int>& best);
    void Tables();
    bool Remove(double bestVolume);

    struct TwoPort {
        double alpha = 1, beta = 0;
    };
    // The heads' two-ports along a choice, k = 0..N.
    std::vector<TwoPort> Heads(const std::vector<int>& sizes) const;

    std::vector<BoundSection> sections_;
    double cell_ = 0;                // of V₀/V_N
    std::vector<double> leastFrom_;  // Σ of the least weights of sections j..N, j = 1..N+1
    std::vector<TwoPort> headBest_;  // along the best choice
    std::vector<TwoPort> headThick_; // along the thickest sizes
    std::vector<TwoPort> tailBest_;  // V_{j-1}/V_N and I_j/V_N along the best, j = 1..N+1
    double farRatio_;
    int cells_;
    bool built_ = false;
    std::vector<std::vector<int>> weight_;   // per section and size, cells
    std::vector<std::vector<bool>> removed_; // per section and size
    std::vector<std::vector<double>> tail_;  // sections j..N, j = 1..N+1, by capacity
    std::vector<std::vector<double>> head_;  // sections 1..k, k = 0..N, by capacity
};

} // namespace kvarnelis
