// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gauge_selection.h"

#include "core/ladder.h"
#include "core/line_check.h"
#include "core/wire_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvarnelis {

namespace {

constexpr int Thickest = static_cast<int>(GaugeList.size()) - 1;

// Rounding in the ladder is far below these; they keep a bound from
// pruning a choice that the check itself would pass.
constexpr double VoltageSlack = 1e-9; // V
constexpr double CurrentSlack = 1e-9; // A
constexpr double VolumeSlack = 1e-12; // relative

// The line with cross-sections of our choosing, solved by the program's own
// ladder and judged by its own check.
class Trial {
public:
    explicit Trial(const LineState& line)
        : work_(line)
        , count_(ElementsInUse(line))
        , limit_(LowestPermittedVoltage(line)) {}

    int count() const { return count_; }
    double limit() const { return limit_; }
    long solves() const { return solves_; }
    const LineState& line() const { return work_; }

    void Set(int section, int gauge) { work_.GaugeofLine[section] = GaugeList[gauge].value; }
    void SetAll(const std::vector<int>& gauges) {
        for (int i = 1; i <= count_; ++i)
            Set(i, gauges[i - 1]);
    }
    void Solve() {
        ComputeLadder(work_);
        ++solves_;
    }
    bool Passes() const { return CheckPasses(work_); }
    double FarVoltage() const { return work_.VoltageonSink[count_]; }
    double Current(int section) const { return work_.CurrentofLine[section]; }
    std::optional<int> Permissible(int section, int gauge) const {
        return PermissibleCurrent(GaugeList[gauge].value,
                                  RecogniseMaterial(work_.ResistivityofLine[section]));
    }
    bool Overheated(int section) const { return SectionOverheated(work_, section); }
    bool AnyTooLow() const {
        for (int i = 1; i <= count_; ++i) {
            if (ReceiverTooLow(work_, i, limit_))
                return true;
        }
        return false;
    }
    // Both conductors where the double length is counted, m.
    double WireLength(int section) const {
        return work_.DoubleLength * work_.LengthofLine[section];
    }
    // R = f·ρ·L / S: the section's resistance is this over its cross-section.
    double ResistanceTimesGauge(int section) const {
        return work_.DoubleLength * work_.ResistivityofLine[section] * work_.LengthofLine[section];
    }

private:
    LineState work_;
    int count_;
    double limit_;
    long solves_ = 0;
};

double Volume(const Trial& trial, const std::vector<int>& gauges) {
    double volume = 0;
    for (int i = 1; i <= trial.count(); ++i)
        volume += trial.WireLength(i) * GaugeList[gauges[i - 1]].value;
    return volume;
}

// The exact least-volume choice, by branch and bound from the supply end.
//
// Two facts of the ladder carry it. Thickening any section lowers the
// resistance the supply sees, so every section current rises; and it
// raises the voltage at every point beyond it, so the far receiver's
// voltage, which is the lowest (the voltage only falls along the line),
// rises too. Hence, with sections 1..k fixed and k+1..N free:
// - the far voltage is at most its value with k+1..N at their thickest:
//   below the limit there, no completion passes;
// - every current is at least its value with k+1..N at their thinnest:
//   a fixed section already too hot there stays too hot, and a free
//   cross-section whose permissible current lies below that current is
//   of no use;
// - the drop V₀ − V_N = Σ Iᵢ·Rᵢ is at least Σ Iᵢᵐⁱⁿ·Rᵢ, so the free
//   sections must keep Σ aᵢ/Sᵢ, aᵢ = Iᵢᵐⁱⁿ·f·ρᵢ·Lᵢ, within what the fixed
//   ones leave of the permitted drop. The least volume that allows is at
//   least that of the knapsack's linear relaxation: from every free
//   section at its thinnest, buy drop with the steps of the best drop per
//   volume first, the last step in part. Since aᵢ/S is convex in S, each
//   section's steps come in order, and the relaxation is within about one
//   step of the whole numbers.
// A node whose bound reaches the best volume found is cut; the children
// are tried best bound first, and the search starts from the one-size
// choice thinned where it can be. Greedy thickening would not be exact:
// thickening one section raises the voltage beyond it but lowers it
// before it, and raises every current.
class LeastVolume {
public:
    LeastVolume(Trial& trial, int smallest)
        : trial_(trial)
        , n_(trial.count())
        , allowed_(static_cast<std::size_t>(n_) + 1)
        , choice_(static_cast<std::size_t>(n_), Thickest) {
        for (int i = 1; i <= n_; ++i) {
            for (int g = smallest; g <= Thickest; ++g)
                allowed_[i].push_back(g);
        }
        DropTooHot();
    }

    void Offer(const std::vector<int>& gauges, double volume) {
        if (volume < bestVolume_) {
            bestVolume_ = volume;
            best_ = gauges;
        }
    }

    // The best choice, empty when none passes.
    std::vector<int> Run() {
        for (int i = 1; i <= n_; ++i) {
            if (allowed_[i].empty())
                return {};
        }
        Visit(1, 0);
        return best_;
    }

private:
    // Cross-sections whose permissible current lies below the least
    // current the section can carry, until none is left to drop.
    void DropTooHot() {
        for (bool dropped = true; dropped;) {
            dropped = false;
            for (int i = 1; i <= n_; ++i)
                trial_.Set(i, allowed_[i].empty() ? Thickest : allowed_[i].front());
            trial_.Solve();
            for (int i = 1; i <= n_; ++i) {
                auto& gauges = allowed_[i];
                const double least = trial_.Current(i);
                const auto tooHot = [&](int g) {
                    const auto permissible = trial_.Permissible(i, g);
                    return permissible && least > *permissible + CurrentSlack;
                };
                const auto end = std::remove_if(gauges.begin(), gauges.end(), tooHot);
                dropped = dropped || end != gauges.end();
                gauges.erase(end, gauges.end());
            }
        }
    }

    // Sections 1..k-1 are fixed in choice_, of volume fixedVolume.
    void Visit(int k, double fixedVolume) {
        struct Child {
            int gauge;
            double volume;
            double bound;
        };
        std::vector<Child> children;
        for (const int g : allowed_[k]) {
            choice_[k - 1] = g;
            trial_.Set(k, g);
            const double volume = fixedVolume + trial_.WireLength(k) * GaugeList[g].value;
            const double bound = k < n_ ? Bound(k, volume) : volume;
            if (bound < bestVolume_ * (1 - VolumeSlack))
                children.push_back({g, volume, bound});
        }
        std::sort(children.begin(), children.end(),
                  [](const Child& a, const Child& b) { return a.bound < b.bound; });
        for (const Child& child : children) {
            if (child.bound >= bestVolume_ * (1 - VolumeSlack))
                break;
            choice_[k - 1] = child.gauge;
            if (k < n_) {
                Visit(k + 1, child.volume);
                continue;
            }
            trial_.SetAll(choice_);
            trial_.Solve();
            if (trial_.Passes())
                Offer(choice_, child.volume);
        }
        choice_[k - 1] = Thickest;
    }

    // The least volume any passing completion of sections k+1..N can have
    // with 1..k as chosen; infinite when none can pass.
    double Bound(int k, double fixedVolume) {
        const double infinite = std::numeric_limits<double>::infinity();
        for (int i = 1; i <= k; ++i)
            trial_.Set(i, choice_[i - 1]);
        for (int i = k + 1; i <= n_; ++i)
            trial_.Set(i, allowed_[i].back());
        trial_.Solve();
        if (trial_.FarVoltage() < trial_.limit() - VoltageSlack)
            return infinite;

        for (int i = k + 1; i <= n_; ++i)
            trial_.Set(i, allowed_[i].front());
        trial_.Solve();
        const LineState& least = trial_.line();
        double drop = least.VoltageofLine - trial_.limit() + VoltageSlack;
        for (int j = 1; j <= k; ++j) {
            const auto permissible = trial_.Permissible(j, choice_[j - 1]);
            if (permissible && least.CurrentofLine[j] > *permissible + CurrentSlack)
                return infinite;
            drop -= least.CurrentofLine[j] * least.ResistanceofLine[j];
        }
        return fixedVolume + FreeVolumeBound(k, drop);
    }

    // The linear relaxation's least volume of sections k+1..N keeping their
    // drop within drop, at the least currents the last solve left.
    double FreeVolumeBound(int k, double drop) {
        const LineState& least = trial_.line();
        steps_.clear();
        double volume = 0;
        double excess = -drop; // drop still to be bought off
        for (int i = k + 1; i <= n_; ++i) {
            const double a = least.CurrentofLine[i] * trial_.ResistanceTimesGauge(i);
            const double w = trial_.WireLength(i);
            // The cross-sections not too hot for the least current; their
            // drops a/S lie on a convex curve, so the steps between them
            // come best first.
            usable_.clear();
            for (const int g : allowed_[i]) {
                const auto permissible = trial_.Permissible(i, g);
                if (!permissible || least.CurrentofLine[i] <= *permissible + CurrentSlack)
                    usable_.push_back(GaugeList[g].value);
            }
            if (usable_.empty())
                return std::numeric_limits<double>::infinity();
            volume += w * usable_.front();
            excess += a / usable_.front();
            for (std::size_t j = 0; j + 1 < usable_.size(); ++j) {
                const double cost = w * (usable_[j + 1] - usable_[j]);
                const double gain = a / usable_[j] - a / usable_[j + 1];
                steps_.push_back({gain / cost, cost, gain});
            }
        }
        if (excess <= 0)
            return volume;
        std::sort(steps_.begin(), steps_.end(),
                  [](const Step& a, const Step& b) { return a.rate > b.rate; });
        for (const Step& step : steps_) {
            if (step.gain >= excess)
                return volume + step.cost * (excess / step.gain);
            volume += step.cost;
            excess -= step.gain;
        }
        return std::numeric_limits<double>::infinity();
    }

    struct Step {
        double rate; // drop bought per volume
        double cost; // volume
        double gain; // drop, V
    };

    Trial& trial_;
    int n_;
    std::vector<std::vector<int>> allowed_; // per section, thinnest first
    std::vector<int> choice_;
    std::vector<int> best_;
    double bestVolume_ = std::numeric_limits<double>::infinity();
    std::vector<Step> steps_;
    std::vector<double> usable_; // mm²
};

// The smallest one cross-section that passes everywhere, if any.
std::optional<int> UniformGauge(Trial& trial, int smallest) {
    for (int g = smallest; g <= Thickest; ++g) {
        trial.SetAll(std::vector<int>(static_cast<std::size_t>(trial.count()), g));
        trial.Solve();
        if (trial.Passes())
            return g;
    }
    return std::nullopt;
}

// A passing choice thinned, section by section from the far end, as far as
// it still passes: a good first bound for the exact search.
void ThinWhilePassing(Trial& trial, std::vector<int>& gauges, int smallest) {
    for (bool thinner = true; thinner;) {
        thinner = false;
        for (int i = trial.count(); i >= 1; --i) {
            while (gauges[i - 1] > smallest) {
                --gauges[i - 1];
                trial.SetAll(gauges);
                trial.Solve();
                if (!trial.Passes()) {
                    ++gauges[i - 1];
                    break;
                }
                thinner = true;
            }
        }
    }
}

ThinnerFails WhyNotThinner(Trial& trial, const std::vector<int>& gauges, int section, int smallest,
                           SelectionWay way) {
    if (gauges[section - 1] <= smallest)
        return ThinnerFails::Smallest;
    std::vector<int> thinner = gauges;
    if (way == SelectionWay::Uniform) {
        for (int& g : thinner)
            --g;
    } else {
        --thinner[section - 1];
    }
    trial.SetAll(thinner);
    trial.Solve();
    if (way == SelectionWay::Uniform) {
        for (int i = 1; i <= trial.count(); ++i) {
            if (trial.Overheated(i))
                return ThinnerFails::Heat;
        }
        return ThinnerFails::Voltage;
    }
    if (trial.Overheated(section))
        return ThinnerFails::Heat;
    return trial.AnyTooLow() ? ThinnerFails::Voltage : ThinnerFails::Heat;
}

} // namespace

GaugeProposal ProposeGauges(const LineState& state, SelectionWay way, int smallest) {
    Trial trial(state);
    const int n = trial.count();
    smallest = std::clamp(smallest, 0, Thickest);
    GaugeProposal proposal;
    proposal.limit = trial.limit();
    if (n < 1)
        return proposal;

    std::vector<int> gauges;
    const std::optional<int> uniform = UniformGauge(trial, smallest);
    if (way == SelectionWay::Uniform) {
        if (uniform)
            gauges.assign(static_cast<std::size_t>(n), *uniform);
    } else {
        LeastVolume search(trial, smallest);
        if (uniform) {
            std::vector<int> start(static_cast<std::size_t>(n), *uniform);
            ThinWhilePassing(trial, start, smallest);
            search.Offer(start, Volume(trial, start));
        }
        gauges = search.Run();
    }

    proposal.found = !gauges.empty();
    if (!proposal.found)
        gauges.assign(static_cast<std::size_t>(n), Thickest);
    std::vector<ThinnerFails> reasons(static_cast<std::size_t>(n), ThinnerFails::Smallest);
    if (proposal.found) {
        for (int i = 1; i <= n; ++i)
            reasons[i - 1] = WhyNotThinner(trial, gauges, i, smallest, way);
    }

    trial.SetAll(gauges);
    trial.Solve();
    const LineState& line = trial.line();
    proposal.lowest = {1, line.VoltageonSink[1]};
    for (int i = 1; i <= n; ++i) {
        proposal.sections.push_back({.gaugeIndex = gauges[i - 1],
                                     .current = line.CurrentofLine[i],
                                     .permissible = trial.Permissible(i, gauges[i - 1]),
                                     .decided = reasons[i - 1]});
        if (line.VoltageonSink[i] < proposal.lowest.voltage)
            proposal.lowest = {i, line.VoltageonSink[i]};
        if (!proposal.found && ReceiverTooLow(line, i, proposal.limit))
            proposal.receiversBelow.push_back({i, line.VoltageonSink[i]});
        if (!proposal.found && trial.Overheated(i))
            proposal.sectionsOverheated.push_back(i);
    }
    proposal.ladderSolves = trial.solves();
    return proposal;
}

ConductorAmount ConductorOf(const LineState& state, const std::vector<int>& gauges) {
    ConductorAmount amount;
    const int n = ElementsInUse(state);
    for (int i = 1; i <= n; ++i) {
        const double gauge = gauges.empty() ? state.GaugeofLine[i] : GaugeList[gauges[i - 1]].value;
        // mm² · m = cm³, a thousandth of a dm³.
        const double dm3 = state.DoubleLength * state.LengthofLine[i] * gauge / 1000;
        switch (RecogniseMaterial(state.ResistivityofLine[i])) {
        case Material::Copper:
            amount.copperKg += dm3 * CopperDensity;
            break;
        case Material::Aluminium:
            amount.aluminiumKg += dm3 * AluminiumDensity;
            break;
        case Material::Other:
            amount.otherDm3 += dm3;
            break;
        }
    }
    return amount;
}

} // namespace kvarnelis
