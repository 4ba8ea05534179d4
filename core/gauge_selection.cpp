// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gauge_selection.h"

#include "core/element_entry.h"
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
// Facts of the ladder carry the bound. In a line that passes, every
// receiver has at least the lowest permitted voltage V_min, so section j
// carries at least Fⱼ = V_min·Σᵢ≥ⱼ 1/Rᵢ, whatever the cross-sections; a
// cross-section whose permissible current lies below Fⱼ is of no use and
// is never tried. The drop over sections j..N, Σ Iᵢ·Rᵢ, is then at least
// Σ aᵢ/Sᵢ, aᵢ = Fᵢ·f·ρᵢ·Lᵢ. For every tail of the line, the least volume
// within each budget of that drop, rounded down to a grid (which only
// loosens it), is found once by dynamic programming.
//
// With sections 1..k fixed, the ladder from the supply to point k is a
// known two-port: V₀ = α·V_k + β·I_{k+1}, α ≥ 1, β ≥ 0. A passing
// completion has V_k = V_N + (drop of the tail) with V_N ≥ V_min, and
// I_{k+1} ≥ F_{k+1}, so its tail drops at most (V₀ − β·F_{k+1})/α − V_min.
// The table's volume for that budget bounds every completion from
// below; with every section fixed, the same test is exact for the
// voltage.
//
// A node whose bound reaches the best volume found is cut; the children
// are tried best bound first; a choice with every section fixed is
// solved by the ladder and judged by the check. The search starts from
// the one-size choice thinned where it can be. Greedy thickening would
// not be exact: thickening one section raises the voltage beyond it but
// lowers it before it, and raises every current.
class LeastVolume {
public:
    LeastVolume(Trial& trial, int smallest)
        : trial_(trial)
        , n_(trial.count())
        , usable_(static_cast<std::size_t>(n_) + 1)
        , drops_(static_cast<std::size_t>(n_) + 1)
        , choice_(static_cast<std::size_t>(n_), Thickest) {
        const LineState& line = trial_.line();
        budget_ = line.VoltageofLine - trial_.limit() + VoltageSlack;
        grid_ = budget_ / Cells;
        double conductance = 0; // 1/Ohm, of receivers j..N
        for (int j = n_; j >= 1; --j) {
            const int voltageSquared = line.VoltageofSink[j] * line.VoltageofSink[j];
            conductance += line.PowerofSink[j] / static_cast<double>(voltageSquared);
            const double least = trial_.limit() * conductance * (1 - 1e-12); // A
            sinkResistance_[j] = voltageSquared / static_cast<double>(line.PowerofSink[j]);
            leaving_[j - 1] = least;
            const double a = least * trial_.ResistanceTimesGauge(j);
            for (int g = smallest; g <= Thickest; ++g) {
                const auto permissible = trial_.Permissible(j, g);
                if (permissible && least > *permissible + CurrentSlack)
                    continue;
                usable_[j].push_back(g);
                drops_[j].push_back(a / GaugeList[g].value);
            }
        }
        TailTable();
    }

    void Offer(const std::vector<int>& gauges, double volume) {
        if (volume < bestVolume_) {
            bestVolume_ = volume;
            best_ = gauges;
        }
    }

    // The best choice, empty when none passes.
    std::vector<int> Run() {
        if (Tail(1, budget_) == Infinite)
            return best_;
        Visit(1, 0, TwoPort{});
        return best_;
    }

private:
    static constexpr int Cells = 4096;
    static constexpr double Infinite = std::numeric_limits<double>::infinity();

    int CellsOf(double drop) const { return static_cast<int>(drop / grid_); }

    // tail_[j][c]: the least volume of sections j..N whose rounded drops
    // fit in c cells.
    void TailTable() {
        tail_.assign(static_cast<std::size_t>(n_) + 2, std::vector<double>(Cells + 1, Infinite));
        std::fill(tail_[n_ + 1].begin(), tail_[n_ + 1].end(), 0.0);
        for (int j = n_; j >= 1; --j) {
            const double w = trial_.WireLength(j);
            for (std::size_t o = 0; o < usable_[j].size(); ++o) {
                const int cells = CellsOf(drops_[j][o]);
                const double volume = w * GaugeList[usable_[j][o]].value;
                for (int c = cells; c <= Cells; ++c)
                    tail_[j][c] = std::min(tail_[j][c], volume + tail_[j + 1][c - cells]);
            }
        }
    }

    // The least volume of sections j..N within what is left of the drop.
    double Tail(int j, double left) const {
        if (left < 0)
            return Infinite;
        return tail_[j][std::min(CellsOf(left), Cells)];
    }

    // V₀ = a·V_k + b·I_{k+1}: the supply's voltage from the voltage at a
    // point and the current leaving it.
    struct TwoPort {
        double a = 1, b = 0;
    };

    // Sections 1..k-1 are fixed in choice_, of this volume and two-port.
    void Visit(int k, double fixedVolume, const TwoPort& port) {
        struct Child {
            int gauge;
            double volume;
            TwoPort port;
            double bound;
        };
        std::vector<Child> children;
        const LineState& line = trial_.line();
        for (std::size_t o = 0; o < usable_[k].size(); ++o) {
            const int g = usable_[k][o];
            const double volume = fixedVolume + trial_.WireLength(k) * GaugeList[g].value;
            // Section k and receiver k joined to the supply's two-port:
            // V_{k-1} = (1 + R/Rₖ)·V_k + R·I_{k+1}, I_k = V_k/Rₖ + I_{k+1}.
            const double r = trial_.ResistanceTimesGauge(k) / GaugeList[g].value;
            const double sink = 1 / sinkResistance_[k];
            const TwoPort next{.a = port.a * (1 + r * sink) + port.b * sink,
                               .b = port.a * r + port.b};
            const double tailBudget = (line.VoltageofLine - next.b * leaving_[k]) / next.a -
                                      trial_.limit() + VoltageSlack;
            const double bound = volume + Tail(k + 1, tailBudget);
            if (bound < bestVolume_ * (1 - VolumeSlack))
                children.push_back({g, volume, next, bound});
        }
        std::sort(children.begin(), children.end(),
                  [](const Child& a, const Child& b) { return a.bound < b.bound; });
        for (const Child& child : children) {
            if (child.bound >= bestVolume_ * (1 - VolumeSlack))
                break;
            choice_[k - 1] = child.gauge;
            if (k < n_) {
                Visit(k + 1, child.volume, child.port);
                continue;
            }
            trial_.SetAll(choice_);
            trial_.Solve();
            if (trial_.Passes())
                Offer(choice_, child.volume);
        }
        choice_[k - 1] = Thickest;
    }

    Trial& trial_;
    int n_;
    std::vector<std::vector<int>> usable_;   // per section, thinnest first
    std::vector<std::vector<double>> drops_; // V, the least drop with each
    std::vector<std::vector<double>> tail_;
    double budget_ = 0;                     // V
    double grid_ = 0;                       // V a cell
    ElementArray<double> sinkResistance_{}; // Ohm
    ElementArray<double> leaving_{};        // A, the least current beyond point j
    std::vector<int> choice_;
    std::vector<int> best_;
    double bestVolume_ = Infinite;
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

void ApplyGauges(LineState& state, const GaugeProposal& proposal) {
    for (std::size_t i = 0; i < proposal.sections.size(); ++i)
        state.GaugeofLine[i + 1] = GaugeList[proposal.sections[i].gaugeIndex].value;
    MarkResultsStale(state);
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
