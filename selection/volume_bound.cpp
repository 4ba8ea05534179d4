// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/volume_bound.h"

#include "selection/knapsack_table.h"

#include <algorithm>
#include <cmath>

namespace kvarnelis {

// Why the bound holds.
//
// Normalise the far receiver to 1 V and walk back from it: p = 1, q = 0,
// and for m = N..1, q ← q + p/Rs_m (receiver m), p ← p + q·r_m (section
// m). Then p₁ = V₀/V_N is a polynomial in the sections' resistances r_m
// with non-negative coefficients and of degree at most 1 in each, so none
// of its partial derivatives falls as any r grows.
//
// Let r₀ be a passing choice and r_lo each section's thickest size still
// allowed, or r₀'s where that is thicker. Going from r₀ to any choice r,
// first lower the coordinates where r_m < r₀_m: on that way every point is
// at most r₀, so p₁ falls by at most (r₀_m − r_m)·∂p₁/∂r_m(r₀). Then raise
// those where r_m > r₀_m: every point is at least r_lo, so p₁ grows by at
// least (r_m − r₀_m)·∂p₁/∂r_m(r_lo). So p₁(r) ≥ p₁(r₀) + Σ a_m(r_m), each
// a_m of one section alone, and a passing choice has p₁ ≤ V₀/V_min:
// Σ a_m ≤ V₀/V_min − p₁(r₀). Each a_m is least at the thickest size;
// weighed from there, every weight is non-negative, and rounded down onto
// the cells of the capacity no passing choice is lost.

namespace {

constexpr double RatioSlack = 1e-9;   // relative, of V₀/V_min, for rounding
constexpr double VolumeSlack = 1e-12; // relative
constexpr int Rounds = 4;             // builds at most, while sizes go

} // namespace

VolumeBound::VolumeBound(std::vector<BoundSection> sections, double farRatio, int cells)
    : sections_(std::move(sections))
    , farRatio_(farRatio)
    , cells_(cells) {
    for (const BoundSection& section : sections_) {
        weight_.emplace_back(section.gauges.size(), 0);
        removed_.emplace_back(section.gauges.size(), false);
    }
}

double VolumeBound::Gradient(const std::vector<int>& sizes, std::vector<double>& gradient) const {
    const std::size_t n = sections_.size();
    std::vector<double> q(n);
    double p = 1, current = 0; // V and A per volt at the far receiver
    for (std::size_t m = n; m-- > 0;) {
        const BoundSection& section = sections_[m];
        current += p / section.sinkResistance;
        q[m] = current;
        p += current * section.resistanceTimesGauge / section.gauges[sizes[m]];
    }
    // The head's two-port, V₀ = α·V_{m-1} + β·I_m, from the supply on:
    // ∂p₁/∂r_m = α_{m-1}·q_m, since q_m takes no part of r_m.
    gradient.assign(n, 0);
    double alpha = 1, beta = 0;
    for (std::size_t m = 0; m < n; ++m) {
        const BoundSection& section = sections_[m];
        gradient[m] = alpha * q[m];
        const double r = section.resistanceTimesGauge / section.gauges[sizes[m]];
        const double sink = 1 / section.sinkResistance;
        const double before = alpha;
        alpha = alpha * (1 + r * sink) + beta * sink;
        beta = before * r + beta;
    }
    return p;
}

std::vector<VolumeBound::TwoPort> VolumeBound::Heads(const std::vector<int>& sizes) const {
    std::vector<TwoPort> heads{TwoPort{}};
    for (std::size_t m = 0; m < sections_.size(); ++m) {
        const BoundSection& section = sections_[m];
        const double r = section.resistanceTimesGauge / section.gauges[sizes[m]];
        const double sink = 1 / section.sinkResistance;
        const TwoPort& before = heads.back();
        heads.push_back({.alpha = before.alpha * (1 + r * sink) + before.beta * sink,
                         .beta = before.alpha * r + before.beta});
    }
    return heads;
}

bool VolumeBound::Weigh(const std::vector<int>& best) {
    const std::size_t n = sections_.size();
    std::vector<int> thickest(n);
    for (std::size_t m = 0; m < n; ++m) {
        int o = static_cast<int>(sections_[m].gauges.size()) - 1;
        while (o >= 0 && removed_[m][o])
            --o;
        if (o < 0)
            return false; // no size of it can beat the best
        thickest[m] = std::max(o, best[m]);
    }
    std::vector<double> atBest, atThickest;
    const double p = Gradient(best, atBest);
    Gradient(thickest, atThickest);

    headBest_ = Heads(best);
    headThick_ = Heads(thickest);
    tailBest_.assign(n + 2, TwoPort{});
    for (std::size_t m = n; m >= 1; --m) {
        const BoundSection& section = sections_[m - 1];
        const TwoPort& after = tailBest_[m + 1];
        const double current = after.beta + after.alpha / section.sinkResistance;
        tailBest_[m] = {.alpha = after.alpha + current * section.resistanceTimesGauge /
                                                   section.gauges[best[m - 1]],
                        .beta = current};
    }

    std::vector<std::vector<double>> a(n);
    double capacity = std::max(farRatio_ * (1 + RatioSlack) - p, 0.0);
    for (std::size_t m = 0; m < n; ++m) {
        const BoundSection& section = sections_[m];
        const double r0 = section.resistanceTimesGauge / section.gauges[best[m]];
        for (const double s : section.gauges) {
            const double r = section.resistanceTimesGauge / s;
            a[m].push_back((r - r0) * (r < r0 ? atBest[m] : atThickest[m]));
        }
        // The least is at the thickest size.
        capacity -= a[m][thickest[m]];
    }
    leastFrom_.assign(n + 2, 0);
    for (std::size_t m = n; m >= 1; --m)
        leastFrom_[m] = leastFrom_[m + 1] + a[m - 1][thickest[m - 1]];
    const double cell = capacity / cells_;
    cell_ = cell;
    for (std::size_t m = 0; m < n; ++m) {
        for (std::size_t o = 0; o < a[m].size(); ++o) {
            const double w = a[m][o] - a[m][thickest[m]];
            const double cells = cell > 0 ? std::floor(w / cell) : (w > 0 ? Infinite : 0);
            if (removed_[m][o] || !(cells <= cells_))
                weight_[m][o] = Removed;
            else
                weight_[m][o] = static_cast<int>(std::max(cells, 0.0));
        }
    }
    return true;
}

void VolumeBound::Tables() {
    const std::size_t n = sections_.size();
    const std::size_t width = static_cast<std::size_t>(cells_) + 1;
    // Each table: for each capacity, the least volume of its sections.
    const auto add = [&](const std::vector<double>& from, std::size_t m, std::vector<double>& to) {
        to = WithSection(from, weight_[m], sections_[m].wireLength, sections_[m].gauges);
    };
    tail_.assign(n + 2, {});
    tail_[n + 1].assign(width, 0);
    for (std::size_t j = n; j >= 1; --j)
        add(tail_[j + 1], j - 1, tail_[j]);
    head_.assign(n + 1, {});
    head_[0].assign(width, 0);
    for (std::size_t k = 1; k <= n; ++k)
        add(head_[k - 1], k - 1, head_[k]);
}

bool VolumeBound::Remove(double bestVolume) {
    bool any = false;
    for (std::size_t m = 0; m < sections_.size(); ++m) {
        const BoundSection& section = sections_[m];
        const std::vector<double>& head = head_[m];
        const std::vector<double>& tail = tail_[m + 2];
        for (std::size_t o = 0; o < section.gauges.size(); ++o) {
            const int w = weight_[m][o];
            if (w == Removed)
                continue;
            double least = Infinite;
            const int left = cells_ - w;
            for (int c = 0; c <= left; ++c)
                least = std::min(least, head[c] + tail[left - c]);
            if (least + section.wireLength * section.gauges[o] >= bestVolume * (1 - VolumeSlack)) {
                removed_[m][o] = true;
                weight_[m][o] = Removed;
                any = true;
            }
        }
    }
    return any;
}

void VolumeBound::Build(const std::vector<int>& best, double bestVolume) {
    built_ = false;
    for (int round = 0; round < Rounds; ++round) {
        if (!Weigh(best)) {
            // Nothing can beat the best: every tail is out of reach.
            tail_.assign(sections_.size() + 2, std::vector<double>(cells_ + 1, Infinite));
            built_ = true;
            return;
        }
        Tables();
        built_ = true;
        if (!Remove(bestVolume))
            return;
    }
}

std::vector<int> VolumeBound::Least() const {
    std::vector<int> sizes;
    int left = cells_;
    for (std::size_t j = 1; j <= sections_.size(); ++j) {
        const BoundSection& section = sections_[j - 1];
        int pick = -1;
        double least = Infinite;
        for (std::size_t o = 0; o < section.gauges.size(); ++o) {
            const int w = weight_[j - 1][o];
            if (w == Removed || w > left)
                continue;
            const double volume = section.wireLength * section.gauges[o] + tail_[j + 1][left - w];
            if (volume < least) {
                least = volume;
                pick = static_cast<int>(o);
            }
        }
        if (pick < 0)
            return {};
        sizes.push_back(pick);
        left -= weight_[j - 1][pick];
    }
    return sizes;
}

double VolumeBound::Tail(int j, int left) const {
    if (left < 0)
        return Infinite;
    return tail_[static_cast<std::size_t>(j)][static_cast<std::size_t>(std::min(left, cells_))];
}

// With sections 1..k fixed, the lemma from the point s that has them and
// the best choice's tail is tighter than from the best: p₁(s) is exact, and
// only the tail's coordinates move. Each tail gradient ∂p₁/∂r_m = α_{m-1}·q_m
// has α_{m-1} = α_k·A + β_k·C, A and C the two-port's coefficients of the
// sections between, and q_m of the sections beyond alone. So it is at most
// σ = max(α_k/α⁰_k, β_k/β⁰_k) times its value at the best choice and at
// least ρ = min(α_k/α^lo_k, β_k/β^lo_k) times its value at the thickest.
// Divided by ρ, the rising weights are the tables' and the falling ones
// σ/ρ times theirs: where σ ≤ ρ the tables' weights are at most these, and
// the tables hold for the capacity (V₀/V_min − p₁(s))/ρ.
int VolumeBound::Left(int k, double alpha, double beta) const {
    const int n = static_cast<int>(sections_.size());
    if (!built_ || k < 1 || k >= n || headBest_.empty())
        return cells_;
    const TwoPort& best = headBest_[static_cast<std::size_t>(k)];
    const TwoPort& thick = headThick_[static_cast<std::size_t>(k)];
    const double sigma = std::max(alpha / best.alpha, beta / best.beta);
    const double rho = std::min(alpha / thick.alpha, beta / thick.beta);
    if (!(sigma <= rho))
        return cells_;
    const TwoPort& tail = tailBest_[static_cast<std::size_t>(k) + 1];
    const double start = alpha * tail.alpha + beta * tail.beta; // p₁(s)
    const double room =
        (farRatio_ * (1 + RatioSlack) - start) / rho - leastFrom_[static_cast<std::size_t>(k) + 1];
    if (room < 0)
        return -1;
    if (!(cell_ > 0))
        return 0;
    // One cell more than the room covers, against rounding.
    const double cells = room / cell_;
    return cells >= cells_ ? cells_ : static_cast<int>(cells) + 1;
}

} // namespace kvarnelis
