// SPDX-License-Identifier: GPL-3.0-or-later
// A lower bound of the conductor volume of a line by the standard method,
// from one receiver's voltage: with the currents fixed, each section's drop
// on a phase takes one phasor per size, and the sum keeps the receiver up.
#pragma once

#include <complex>
#include <limits>
#include <vector>

namespace kvarnelis {

// One section before the receiver, as the bound sees it.
struct DropSection {
    double wireLength = 0;                   // m of conductor: the volume is this times S
    std::vector<double> gauges;              // mm², the sizes it may take
    std::vector<std::complex<double>> drops; // V, on the receiver's phase, per size
};

// The receiver's phase voltage is the supply's less the sections' drops,
// and its magnitude must stay at least the limit. Where the drops lie in a
// cone about the supply's direction, that gives a knapsack of the drops'
// real parts:
// tables from the receiver back give the least volume of the sections
// j..k for the voltage left at point j - 1.
class DropBound {
public:
    static constexpr double Infinite = std::numeric_limits<double>::infinity();

    // Sections 1..k, the receiver at k.
    DropBound(std::vector<DropSection> sections, std::complex<double> supply, double limit,
              int cells);

    int receiver() const { return static_cast<int>(sections_.size()); }
    // The least volume of sections j..k when the voltage at point j - 1 on
    // the receiver's phase is this; with j = k + 1, nothing to add.
    double Least(int j, std::complex<double> voltage) const;

private:
    std::vector<DropSection> sections_;
    std::complex<double> direction_; // of the supply, of length 1
    double supply_;                  // V
    double reach_ = 0;               // V: the real drop a passing receiver has at most
    bool bounds_ = true;             // whether the projection bounds anything
    double cell_ = 0;                // V
    int cells_;
    std::vector<std::vector<int>> weight_;  // per section and size, cells
    std::vector<double> leastFrom_;         // V, Σ of the least real drops of sections j..k
    std::vector<std::vector<double>> tail_; // sections j..k, j = 1..k+1, by cells
};

} // namespace kvarnelis
