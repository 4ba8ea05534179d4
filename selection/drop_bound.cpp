// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/drop_bound.h"

#include "selection/knapsack_table.h"

#include <algorithm>
#include <cmath>

namespace kvarnelis {

// Why the bound holds.
//
// Turn every phasor by the supply's direction u: the receiver's voltage is
// V = E − D, E = |E| the supply and D = Σ d_m the sections' drops in their
// sizes, and a passing receiver keeps |V| ≥ V_min with Re V > 0 (a voltage
// turned over counts as none). Two ways bound x = Re D, and the tighter of
// those that hold is taken:
// - Im D is at most M = Σ_m max |Im d_m| over its sizes, so a passing
//   receiver has Re V ≥ F = √(V_min² − M²), and x ≤ E − F.
// - Where every d_m lies in the cone |Im d| ≤ t·Re d, so does D, and
//   |V|² ≤ (E − x)² + t²·x²: (1 + t²)·x² − 2E·x + E² − V_min² ≥ 0 puts x at
//   most the smaller root x₁ or at least the larger x₂; where even the
//   largest real drops stay below x₂, x ≤ x₁.
// Either way Σ Re d_m is bounded: a knapsack whose weights are the real
// drops, each less its section's least, rounded down onto cells.

namespace {

constexpr double VoltageSlack = 1e-9; // relative, for rounding
constexpr int Removed = KnapsackRemoved;

} // namespace

DropBound::DropBound(std::vector<DropSection> sections, std::complex<double> supply, double limit,
                     int cells)
    : sections_(std::move(sections))
    , direction_(std::abs(supply) > 0 ? supply / std::abs(supply) : 1.0)
    , supply_(std::abs(supply))
    , cells_(cells) {
    const std::size_t k = sections_.size();
    const std::complex<double> turn = std::conj(direction_);
    double side = 0;    // V, M
    double slope = 0;   // t, of the widest drop
    bool cone = true;   // whether every drop lies in it
    double largest = 0; // V, Σ of the largest real drops
    leastFrom_.assign(k + 2, 0);
    std::vector<double> least(k, Infinite);
    for (std::size_t m = 0; m < k; ++m) {
        double most = -Infinite, wide = 0;
        for (const std::complex<double> drop : sections_[m].drops) {
            const std::complex<double> turned = drop * turn;
            if (turned.real() > 0)
                slope = std::max(slope, std::abs(turned.imag()) / turned.real());
            else
                cone = false; // a drop that raises the voltage, as a neutral's can
            wide = std::max(wide, std::abs(turned.imag()));
            least[m] = std::min(least[m], turned.real());
            most = std::max(most, turned.real());
        }
        side += wide;
        largest += most;
    }
    for (std::size_t m = k; m >= 1; --m)
        leastFrom_[m] = leastFrom_[m + 1] + least[m - 1];
    const double lowest = limit * (1 - VoltageSlack);
    const double e = supply_;
    reach_ = Infinite;
    if (side < lowest)
        reach_ = (e - std::sqrt(lowest * lowest - side * side)) * (1 + VoltageSlack);
    const double a = 1 + slope * slope;
    const double discriminant = e * e - a * (e * e - lowest * lowest);
    if (cone && discriminant >= 0 &&
        largest < (e + std::sqrt(discriminant)) / a * (1 - VoltageSlack))
        reach_ = std::min(reach_, (e - std::sqrt(discriminant)) / a * (1 + VoltageSlack));
    if (k == 0 || reach_ == Infinite) {
        bounds_ = false;
        return;
    }
    const double room = reach_ - leastFrom_[1]; // V, for the weights
    cell_ = std::max(room, 0.0) / cells_;
    for (std::size_t m = 0; m < k; ++m) {
        std::vector<int>& weights = weight_.emplace_back();
        for (const std::complex<double> drop : sections_[m].drops) {
            const double w = (drop * turn).real() - least[m];
            const double c = cell_ > 0 ? std::floor(w / cell_) : (w > 0 ? Infinite : 0);
            weights.push_back(room < 0 || !(c <= cells_) ? Removed : static_cast<int>(c));
        }
    }
    const std::size_t width = static_cast<std::size_t>(cells_) + 1;
    tail_.assign(k + 2, {});
    tail_[k + 1].assign(width, 0);
    for (std::size_t j = k; j >= 1; --j)
        tail_[j] = WithSection(tail_[j + 1], weight_[j - 1], sections_[j - 1].wireLength,
                               sections_[j - 1].gauges);
}

double DropBound::Least(int j, std::complex<double> voltage) const {
    if (!bounds_ || j > receiver())
        return 0;
    // The fixed sections' drops are in the voltage exactly; the rest, each
    // less its least, must fit what is left of the reach.
    const double fixed = supply_ - (voltage * std::conj(direction_)).real(); // V
    const double room = reach_ - fixed - leastFrom_[static_cast<std::size_t>(j)];
    if (room < 0)
        return Infinite;
    if (!(cell_ > 0))
        return tail_[static_cast<std::size_t>(j)][0];
    // One cell more than the room covers, against rounding.
    const double cells = room / cell_;
    const int left = cells >= cells_ ? cells_ : static_cast<int>(cells) + 1;
    return tail_[static_cast<std::size_t>(j)][static_cast<std::size_t>(std::min(left, cells_))];
}

} // namespace kvarnelis
