// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/least_volume.h"

#include <algorithm>

namespace kvarnelis::search {

LeastVolume::LeastVolume(Trial& trial, const SelectionOptions& options, SearchDeadline& deadline,
                         const std::atomic<bool>* stop)
    : trial_(trial)
    , options_(options)
    , deadline_(deadline)
    , stop_(stop)
    , n_(trial.count())
    , usable_(static_cast<std::size_t>(n_) + 1)
    , choice_(static_cast<std::size_t>(n_), Thickest) {
    const int smallest = options.smallest;
    const LineState& line = trial_.line();
    farRatio_ = line.VoltageofLine / (trial_.limit() - VoltageSlack);
    // A tapered line has far fewer choices to search, and then these
    // tables take most of the time; in any order the knapsack's bound
    // does most of the work, and coarse cells suffice for the heat
    // (measured on the hard lines of bench/selection_bench).
    cells_ = options.tapered ? 2048 : 256;
    cell_ = (farRatio_ - 1) / cells_;
    if (trial_.standard()) {
        Standard();
        return;
    }
    double conductance = 0; // 1/Ohm, of receivers j..N
    for (int j = n_; j >= 1; --j) {
        const int voltageSquared = line.VoltageofSink(j) * line.VoltageofSink(j);
        conductance += line.PowerofSink(j) / static_cast<double>(voltageSquared);
        sinkResistance_[j] = voltageSquared / static_cast<double>(line.PowerofSink(j));
        conductanceFrom_[j] = conductance;
        for (int g = smallest; g <= Thickest; ++g) {
            if (!trial_.Overloaded(j, g))
                usable_[j].push_back(g);
        }
    }
    while (RemoveTooHot()) {
    }
    TailLoops();
    TailTables();
    std::vector<BoundSection> sections;
    for (int j = 1; j <= n_; ++j) {
        BoundSection section{.resistanceTimesGauge = trial_.ResistanceTimesGauge(j),
                             .sinkResistance = sinkResistance_[j],
                             .wireLength = trial_.WireLength(j),
                             .gauges = {}};
        for (const int g : usable_[j])
            section.gauges.push_back(GaugeList[g].value);
        sections.push_back(std::move(section));
    }
    // A tapered line is proven least faster without it.
    if (!options.tapered)
        knapsack_.emplace(std::move(sections), farRatio_, KnapsackCells);
}

std::vector<int> LeastVolume::Run() {
    lowerBound_ = trial_.standard() ? StandardBound(0, 0, SupplyVoltages(standardLine_.supply))
                                    : TailVolume(1, 1, 0);
    if (lowerBound_ == Infinite)
        return best_;
    if (knapsack_)
        StartFromKnapsack();
    path_.assign(static_cast<std::size_t>(n_), Infinite);
    next_.assign(static_cast<std::size_t>(n_), Infinite);
    Visit(1, 0, 0, TwoPort{}, SupplyVoltages(standardLine_.supply));
    if (stopped_)
        best_.clear();
    return best_;
}

void LeastVolume::Offer(const std::vector<int>& gauges, double volume) {
    if (volume >= bestVolume_)
        return;
    bestVolume_ = volume;
    best_ = gauges;
    if (!knapsack_)
        return;
    // Each better choice tightens the knapsack's bound around it.
    std::vector<int> sizes;
    for (int j = 1; j <= n_; ++j) {
        const auto& usable = usable_[j];
        const auto at = std::find(usable.begin(), usable.end(), gauges[j - 1]);
        if (at == usable.end())
            return; // outside what a passing choice can use: no bound from it
        sizes.push_back(static_cast<int>(at - usable.begin()));
    }
    knapsack_->Build(sizes, volume);
}

void LeastVolume::Visit(int k, double fixedVolume, double fixedLoop, const TwoPort& port,
                        const PhaseTriple& voltage) {
    if (stop_ && stop_->load(std::memory_order_relaxed))
        stopped_ = true;
    if (!outOfTime_ && deadline_.Passed()) {
        // What is left unsearched is this node's subtree and, at each
        // level above it, the children after the one on the path: their
        // bounds are at least the next one's, for the children are
        // tried in the order of their bounds. The least of these bounds
        // everything not yet tried. (At this node's own level the next
        // child's bound is at least this node's.)
        // The whole line's bounds hold for them as well, the knapsack's
        // for every choice that could beat the best.
        outOfTime_ = true;
        // At the supply nothing is fixed yet: only the line's bounds hold.
        if (k > 1) {
            const auto level = static_cast<std::size_t>(k - 2); // this node's
            double least = path_[level];
            for (std::size_t above = 0; above < level; ++above)
                least = std::min(least, next_[above]);
            lowerBound_ = std::max(lowerBound_, least);
        }
        if (knapsack_ && knapsack_->built())
            lowerBound_ = std::max(lowerBound_, knapsack_->Tail(1, knapsack_->capacity()));
    }
    if (stopped_ || outOfTime_)
        return;
    struct Child {
        int gauge;
        double volume;
        double loop;
        TwoPort port;
        double bound;
        PhaseTriple voltage;
    };
    // The knapsack's weight of the fixed sections, in cells: rebuilt
    // since they were fixed, it may cut them.
    const bool knapsack = knapsack_ && knapsack_->built();
    int weight = 0;
    for (int j = 1; knapsack && j < k; ++j) {
        weight +=
            std::min(knapsack_->Weight(j, Slot(j, choice_[j - 1])), knapsack_->capacity() + 1);
        if (weight > knapsack_->capacity())
            return;
    }
    std::vector<Child> children;
    for (std::size_t o = 0; o < usable_[k].size(); ++o) {
        const int g = usable_[k][o];
        if (!Allowed(k, g))
            continue;
        const double loop = fixedLoop + trial_.Loop(k, g);
        if (loop + tailLoop_[k + 1] > trial_.LoopAllowed() * (1 + LoopSlack))
            continue; // no fault cleared at the far end, whatever follows
        const double volume = fixedVolume + trial_.WireLength(k) * GaugeList[g].value;
        if (trial_.standard()) {
            if (volume + tailThinnest_[k + 1] >= bestVolume_ * (1 - VolumeSlack))
                continue;
            const PhaseTriple next = StandardStep(k, g, voltage);
            const Phase phase = standardLine_.receivers[static_cast<std::size_t>(k - 1)].phase;
            if (trial_.limit() > ReceiverVoltageOf(phase, next) + VoltageSlack)
                continue; // receiver k below the limit, whatever follows
            const double bound = StandardBound(k, volume, next);
            if (bound >= bestVolume_ * (1 - VolumeSlack))
                continue;
            children.push_back({g, volume, loop, port, bound, next});
            continue;
        }
        // Section k and receiver k joined to the supply's two-port:
        // V_{k-1} = (1 + R/Rₖ)·V_k + R·I_{k+1}, I_k = V_k/Rₖ + I_{k+1}.
        const double r = trial_.ResistanceTimesGauge(k) / GaugeList[g].value;
        const double sink = 1 / sinkResistance_[k];
        const TwoPort next{.a = port.a * (1 + r * sink) + port.b * sink, .b = port.a * r + port.b};
        double bound = volume + TailVolume(k + 1, next.a, next.b);
        if (knapsack) {
            const int left =
                knapsack_->capacity() - weight - knapsack_->Weight(k, static_cast<int>(o));
            bound = std::max(bound, volume + knapsack_->Tail(k + 1, left));
            bound = std::max(bound,
                             volume + knapsack_->Tail(k + 1, knapsack_->Left(k, next.a, next.b)));
        }
        if (bound >= bestVolume_ * (1 - VolumeSlack))
            continue;
        choice_[k - 1] = g;
        if (!FixedTooHot(k, next))
            children.push_back({g, volume, loop, next, bound, voltage});
    }
    std::sort(children.begin(), children.end(),
              [](const Child& a, const Child& b) { return a.bound < b.bound; });
    for (std::size_t c = 0; c < children.size(); ++c) {
        const Child& child = children[c];
        if (child.bound >= bestVolume_ * (1 - VolumeSlack))
            break;
        choice_[k - 1] = child.gauge;
        path_[static_cast<std::size_t>(k - 1)] = child.bound;
        next_[static_cast<std::size_t>(k - 1)] =
            c + 1 < children.size() ? children[c + 1].bound : Infinite;
        if (k < n_) {
            distinct_ += uses_[child.gauge]++ == 0 ? 1 : 0;
            Visit(k + 1, child.volume, child.loop, child.port, child.voltage);
            distinct_ -= --uses_[child.gauge] == 0 ? 1 : 0;
            continue;
        }
        trial_.SetAll(choice_);
        trial_.Solve();
        if (trial_.Passes())
            Offer(choice_, child.volume);
    }
    choice_[k - 1] = Thickest;
}

bool LeastVolume::Allowed(int k, int g) const {
    if (options_.tapered && k > 1 && g > choice_[k - 2])
        return false;
    if (options_.maxSizes > 0 && uses_[g] == 0 && distinct_ >= options_.maxSizes)
        return false;
    return true;
}

int LeastVolume::Slot(int j, int g) const {
    const auto& usable = usable_[j];
    return static_cast<int>(std::find(usable.begin(), usable.end(), g) - usable.begin());
}

bool LeastVolume::FixedTooHot(int k, const TwoPort& port) const {
    const double lowest = trial_.limit();
    const double tail = conductanceFrom_[k + 1];
    double voltage = std::max(lowest, trial_.line().VoltageofLine / (port.a + port.b * tail));
    double current = k < n_ ? lowest * tails_[k + 1].leastQ : 0; // A, leaving point j
    for (int j = k; j >= 1; --j) {
        current += voltage / sinkResistance_[j];
        const int g = choice_[j - 1];
        const auto permissible = trial_.Permissible(j, g);
        if (permissible && current > *permissible + CurrentSlack)
            return true;
        voltage += current * trial_.ResistanceTimesGauge(j) / GaugeList[g].value;
    }
    return false;
}

double LeastVolume::TailVolume(int j, double a, double b) const {
    const TailTable& table = tails_[j];
    if (table.leastQ == Infinite)
        return Infinite; // no tail keeps the far receiver at V_min at all
    const double p = (farRatio_ - b * table.leastQ) / a;
    if (p < 1)
        return Infinite;
    return table.leastVolumeUpTo[std::min(CellOf(p), cells_ - 1)];
}

double LeastVolume::StandardBound(int k, double volume, const PhaseTriple& voltage) const {
    double bound = volume + tailThinnest_[k + 1];
    for (const auto& [p, drop] : drops_) {
        if (k >= drop.receiver())
            continue;
        bound = std::max(bound, volume + drop.Least(k + 1, voltage[p]) +
                                    tailThinnest_[drop.receiver() + 1]);
    }
    return bound;
}

PhaseTriple LeastVolume::StandardStep(int k, int g, const PhaseTriple& before) const {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    StandardReceiver receiver = standardLine_.receivers[i];
    receiver.gauge = GaugeList[g].value;
    receiver.neutralGauge = NeutralGauge(trial_.line().NeutralGaugeofLine(k), receiver.gauge);
    return AfterSection(receiver, standardLine_.reactance, currents_.phaseCurrent[i],
                        currents_.neutralCurrent[i], before);
}

} // namespace kvarnelis::search
