// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/gauge_selection.h"

#include "core/compute_line.h"
#include "core/element_entry.h"
#include "core/ladder.h"
#include "core/line_check.h"
#include "core/protection.h"
#include "core/standard_method.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "selection/drop_bound.h"
#include "selection/volume_bound.h"

#include <algorithm>
#include <array>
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
constexpr double LoopSlack = 1e-9;    // relative

// The line with cross-sections of our choosing, solved by the program's own
// ladder and judged by its own check, with the selection's margin and with
// the protection's two judgements that the cross-sections decide.
class Trial {
public:
    Trial(const LineState& line, const SelectionOptions& options)
        : work_(line)
        , count_(ElementsInUse(line))
        , limit_(LowestPermittedVoltage(line) + options.margin / 100 * line.VoltageofLine)
        , protected_(Protected(line)) {
        const Protection& protection = line.Calculation.protection;
        drive_ = LoopVoltageFactor(protection) * line.VoltageofLine;
        trip_ = TripCurrent(protection);
        // The search asks for these millions of times.
        for (int i = 1; i <= count_; ++i) {
            const Material material = RecogniseMaterial(line.ResistivityofLine(i));
            for (std::size_t g = 0; g < GaugeList.size(); ++g)
                permissible_[i][g] = PermissibleCurrent(GaugeList[g].value, material);
        }
    }

    int count() const { return count_; }
    double limit() const { return limit_; }
    long solves() const { return solves_; }
    const LineState& line() const { return work_; }
    bool guarded() const { return protected_; }

    void Set(int section, int gauge) { work_.GaugeofLine(section) = GaugeList[gauge].value; }
    void SetAll(const std::vector<int>& gauges) {
        for (int i = 1; i <= count_; ++i)
            Set(i, gauges[i - 1]);
    }
    bool standard() const { return work_.Calculation.method == Method::Standard; }
    void Solve() {
        if (standard())
            ComputeLine(work_);
        else
            ComputeLadder(work_);
        ++solves_;
    }
    bool Passes() const {
        for (int i = 1; i <= count_; ++i) {
            if (ReceiverTooLow(work_, i, limit_) || Overheated(i) || NeutralOverheated(i) ||
                (protected_ && RatedAboveSection(work_, i)))
                return false;
        }
        return !protected_ || FaultCleared();
    }
    std::optional<int> Permissible(int section, int gauge) const {
        return permissible_[section][gauge];
    }
    // A judged size of a permissible current below the device's In.
    bool Overloaded(int section, int gauge) const {
        const auto permissible = Permissible(section, gauge);
        return protected_ && permissible &&
               *permissible < work_.Calculation.protection.ratedCurrent;
    }
    bool Overheated(int section) const { return SectionOverheated(work_, section); }
    bool NeutralOverheated(int section) const {
        return kvarnelis::NeutralOverheated(work_, section);
    }
    bool AnyTooLow() const {
        for (int i = 1; i <= count_; ++i) {
            if (ReceiverTooLow(work_, i, limit_))
                return true;
        }
        return false;
    }
    // Both conductors where the double length is counted, m.
    double WireLength(int section) const {
        return work_.DoubleLength * work_.LengthofLine(section);
    }
    // R = f·ρ·L / S: the section's resistance is this over its cross-section.
    double ResistanceTimesGauge(int section) const {
        return work_.DoubleLength * work_.ResistivityofLine(section) * work_.LengthofLine(section);
    }

    // The fault loop: section i's phase and neutral at the service
    // temperature, Ohm, with the phase of this size.
    double Loop(int section, int gauge) const {
        const double s = GaugeList[gauge].value;
        return SectionLoop(work_.ResistivityofLine(section), work_.LengthofLine(section), s,
                           NeutralGauge(work_.NeutralGaugeofLine(section), s));
    }
    // The loop before the line, Ohm.
    double LoopBefore() const { return work_.Calculation.protection.sourceLoop.value_or(0); }
    // Whether the fault current at the far receiver, the least, reaches Ia,
    // summed as the check sums it.
    bool FaultCleared() const {
        double impedance = LoopBefore();
        for (int i = 1; i <= count_; ++i)
            impedance += Loop(i, *GaugeItemOf(work_.GaugeofLine(i)));
        return !(drive_ / impedance < trip_);
    }
    // The largest loop of the line's sections that still clears a fault,
    // Ohm; infinite without a device.
    double LoopAllowed() const {
        return protected_ ? drive_ / trip_ - LoopBefore() : std::numeric_limits<double>::infinity();
    }

private:
    LineState work_;
    int count_;
    double limit_;
    bool protected_;
    double drive_ = 0; // V, c·U₀
    double trip_ = 0;  // A, Ia
    long solves_ = 0;
    // A, of each section in each size; none where not judged.
    ElementArray<std::array<std::optional<int>, GaugeList.size()>> permissible_{};
};

double Volume(const Trial& trial, const std::vector<int>& gauges) {
    double volume = 0;
    for (int i = 1; i <= trial.count(); ++i)
        volume += trial.WireLength(i) * GaugeList[gauges[i - 1]].value;
    return volume;
}

bool MeetsOptions(const std::vector<int>& gauges, const SelectionOptions& options);
void ThinWhilePassing(Trial& trial, std::vector<int>& gauges, const SelectionOptions& options);

// The exact least-volume choice, by branch and bound from the supply end.
//
// Per volt at the far receiver, a tail of the line, sections j..N, is two
// numbers: P = V_{j-1}/V_N and Q = I_j/V_N, from P = 1, Q = 0 beyond the
// far end by Q += P/Rⱼ (receiver j) and then P += Q·Rⱼ(S) (section j).
// Both only grow with P and Q, and both grow as the wire thins. With
// sections 1..k fixed, the ladder from the supply to point k is a known
// two-port, V₀ = α·V_k + β·I_{k+1} with α ≥ 1, β ≥ 0, so a completion
// keeps V_N at the lowest permitted voltage V_min exactly when
// α·P + β·Q ≤ V₀/V_min for its tail.
//
// For every tail, a table over P in fine cells holds the least volume
// that reaches each cell, with the least P and the least Q of any tail in
// it; a cell's tails are carried on from those least values. Every
// number in the table is thus at most what some real tail has, so the
// least volume among the cells that can meet the condition, with Q at its
// least over the whole table, bounds every completion from below. With
// every section fixed the test is exact for the voltage.
//
// The heat: in a line that passes, every receiver has at least V_min, so
// section j carries at least V_min·Σᵢ≥ⱼ 1/Rᵢ, and a cross-section whose
// permissible current lies below that is never tried. A tail section
// carries V_N·Q, at least V_min·Q, so a tail whose section is too hot
// even then is left out of the table. The fixed sections' currents are
// bounded from below by walking back from point k (FixedTooHot). The
// check of each whole choice judges the rest.
//
// By the standard method the currents take no part of the cross-sections,
// so receiver k's voltage follows from sections 1..k alone, summed in
// phasors as the method sums them: a node whose receiver is below the limit
// is cut exactly, whatever follows, and a size too hot or too thin for the
// fixed currents is never tried. The volume still to come is bounded by
// every later section at its thinnest usable size: a bound that needs no
// monotony of the voltages, which a neutral's drop can break.
//
// The options and the protection's fault loop only forbid choices: the
// taper and the number of sizes are kept by the children a node may have,
// and a node whose fixed sections' fault loop, with every later section at
// its thickest usable size, is already beyond what clears a fault is cut.
// The tables, which know none of them, stay bounds from below.
//
// In any order by the simple method, a second bound does most of the work:
// the separable knapsack of core/volume_bound, built around the best choice
// found and rebuilt with every better one, taken from the supply and, where
// its condition holds, from each node with the fixed sections exact. Its own
// least choice, mended to pass (Mend), is the first good choice, and the
// heat's bounds are tightened to a fixed point before any table is built
// (RemoveTooHot). By the standard method each phase's far receiver gives a
// knapsack of its drops (core/drop_bound), from every node.
//
// A node whose bound reaches the best volume found is cut; the children
// are tried best bound first; a choice with every section fixed is
// solved by the ladder and judged by the check. The search starts from
// the one-size choice thinned where it can be. Greedy thickening would
// not be exact: thickening one section raises the voltage beyond it but
// lowers it before it, and raises every current.
class LeastVolume {
public:
    LeastVolume(Trial& trial, const SelectionOptions& options, SearchDeadline& deadline,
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

    // The knapsack's least choice fails by a little where it fails at all:
    // mended, it is often far better than any choice found so far, and
    // each better one tightens the bound again.
    void StartFromKnapsack() {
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

    // Whether a choice passes the check and meets the options.
    bool Meets(const std::vector<int>& gauges) {
        trial_.SetAll(gauges);
        trial_.Solve();
        return trial_.Passes() && MeetsOptions(gauges, options_);
    }

    // Thickens a choice one size at a time until it passes, where it buys
    // the most for its volume: an overheated section first; then the far
    // receiver's voltage, V₀/V_N being exactly linear in each section's
    // resistance alone; then the fault loop. Thinned where it can be after;
    // whether it passes and meets the options.
    bool Mend(std::vector<int>& gauges) {
        for (int step = 0; step < n_ * static_cast<int>(GaugeList.size()); ++step) {
            trial_.SetAll(gauges);
            trial_.Solve();
            if (trial_.Passes()) {
                ThinWhilePassing(trial_, gauges, options_);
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
            if (hot)
                continue;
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
                const double gain =
                    voltage ? gradient[i - 1] * (Resistance(i, g) - Resistance(i, thicker))
                            : trial_.Loop(i, g) - trial_.Loop(i, thicker);
                const double cost =
                    trial_.WireLength(i) * (GaugeList[thicker].value - GaugeList[g].value);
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

    // In a line that passes, every receiver has at least V_min, and every
    // judged section carries at most its permissible current, so drops at
    // most that current times its resistance. So the voltage at point k is
    // at least V_min, at least V₀ less the largest drops of sections 1..k,
    // and at least the voltage at point k + 1 plus the least current of
    // section k + 1 times its least resistance; and each section carries at
    // least the receivers' conductances beyond it times those voltages. A
    // judged size whose permissible current is below that is removed;
    // whether any was, for the caller to repeat to a fixed point.
    bool RemoveTooHot() {
        const double supply = trial_.line().VoltageofLine;
        std::vector<double> forward(static_cast<std::size_t>(n_) + 1, supply); // V, at point k
        for (int k = 1; k <= n_; ++k) {
            double drop = 0; // V, the largest section k can have
            for (const int g : usable_[k]) {
                const auto permissible = trial_.Permissible(k, g);
                drop = std::max(drop, permissible ? *permissible * Resistance(k, g)
                                                  : std::numeric_limits<double>::infinity());
            }
            forward[k] = forward[k - 1] - drop;
        }
        bool removed = false;
        double voltage = std::max(trial_.limit(), forward[n_]); // V, at point j
        double current = 0;                                     // A, of section j
        for (int j = n_; j >= 1; --j) {
            current += voltage / sinkResistance_[j];
            const double least = current * (1 - 1e-12) - CurrentSlack;
            auto& usable = usable_[j];
            const auto cold = std::remove_if(usable.begin(), usable.end(), [&](int g) {
                const auto permissible = trial_.Permissible(j, g);
                return permissible && *permissible < least;
            });
            removed = removed || cold != usable.end();
            usable.erase(cold, usable.end());
            if (usable.empty())
                return false; // the line cannot pass at all
            const double thickest = Resistance(j, usable.back());
            voltage = std::max({voltage + current * thickest, forward[j - 1], trial_.limit()});
        }
        return removed;
    }

    // Ohm, of section k in size g.
    double Resistance(int k, int g) const {
        return trial_.ResistanceTimesGauge(k) / GaugeList[g].value;
    }

    // The least fault loop of every tail: each section at its thickest.
    void TailLoops() {
        tailLoop_.assign(static_cast<std::size_t>(n_) + 2, 0);
        for (int j = n_; j >= 1; --j)
            tailLoop_[j] =
                tailLoop_[j + 1] + (usable_[j].empty() ? 0 : trial_.Loop(j, usable_[j].back()));
    }

    // The standard method's fixed currents, the sizes they allow, and the
    // least volume of every tail.
    void Standard() {
        const LineState& line = trial_.line();
        standardLine_ = StandardLineOf(line);
        currents_ = ComputeStandard(standardLine_);
        tailThinnest_.assign(static_cast<std::size_t>(n_) + 2, 0);
        for (int j = n_; j >= 1; --j) {
            const std::size_t i = static_cast<std::size_t>(j - 1);
            double phase = 0; // A, the largest phase current
            for (const auto current : currents_.phaseCurrent[i])
                phase = std::max(phase, std::abs(current));
            const double neutral = std::abs(currents_.neutralCurrent[i]);
            for (int g = options_.smallest; g <= Thickest; ++g) {
                const auto permissible = trial_.Permissible(j, g);
                // A neutral not given is of the phase's size.
                const bool own = line.NeutralGaugeofLine(j) > 0;
                if (permissible && (phase > *permissible || (!own && neutral > *permissible)))
                    continue;
                if (!trial_.Overloaded(j, g))
                    usable_[j].push_back(g);
            }
            tailThinnest_[j] = usable_[j].empty()
                                   ? Infinite
                                   : tailThinnest_[j + 1] +
                                         trial_.WireLength(j) * GaugeList[usable_[j].front()].value;
        }
        TailLoops();
        DropBounds();
    }

    // A drop bound for the last receiver on each phase, an ABC one on all
    // three: by far the most of what the voltages forbid.
    void DropBounds() {
        const PhaseTriple supply = SupplyVoltages(standardLine_.supply);
        for (std::size_t p = 0; p < 3; ++p) {
            int last = 0;
            for (int k = 1; k <= n_; ++k) {
                const Phase phase = standardLine_.receivers[static_cast<std::size_t>(k - 1)].phase;
                if (phase == Phase::ABC || static_cast<std::size_t>(phase) == p)
                    last = k;
            }
            if (last == 0)
                continue;
            std::vector<DropSection> sections;
            for (int m = 1; m <= last; ++m) {
                DropSection& section = sections.emplace_back();
                section.wireLength = trial_.WireLength(m);
                for (const int g : usable_[m]) {
                    section.gauges.push_back(GaugeList[g].value);
                    section.drops.push_back(-StandardStep(m, g, PhaseTriple{})[p]);
                }
            }
            drops_.push_back(
                {p, DropBound(std::move(sections), supply[p], trial_.limit(), DropCells)});
        }
    }

    // The least volume of every completion of sections 1..k, fixed with
    // this volume and these voltages at point k, by the drop bounds.
    double StandardBound(int k, double volume, const PhaseTriple& voltage) const {
        double bound = volume + tailThinnest_[k + 1];
        for (const auto& [p, drop] : drops_) {
            if (k >= drop.receiver())
                continue;
            bound = std::max(bound, volume + drop.Least(k + 1, voltage[p]) +
                                        tailThinnest_[drop.receiver() + 1]);
        }
        return bound;
    }

    // The phase-to-neutral voltages at point k with section k of size g,
    // from those at point k - 1, as the standard method sums them.
    PhaseTriple StandardStep(int k, int g, const PhaseTriple& before) const {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        StandardReceiver receiver = standardLine_.receivers[i];
        receiver.gauge = GaugeList[g].value;
        receiver.neutralGauge = NeutralGauge(trial_.line().NeutralGaugeofLine(k), receiver.gauge);
        return AfterSection(receiver, standardLine_.reactance, currents_.phaseCurrent[i],
                            currents_.neutralCurrent[i], before);
    }

    void Offer(const std::vector<int>& gauges, double volume) {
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

    // The best choice, empty when none passes or when stopped; out of time,
    // the best found so far.
    std::vector<int> Run() {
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

    bool stopped() const { return stopped_; }
    bool outOfTime() const { return outOfTime_; }
    // Out of time: no choice that passes has less conductor than this.
    double lowerBound() const { return std::min(lowerBound_, bestVolume_); }
    double bestVolume() const { return bestVolume_; }

private:
    static constexpr double Infinite = std::numeric_limits<double>::infinity();

    struct TailCell {
        double volume = Infinite;
        double p = Infinite;
        double q = Infinite;
    };
    struct TailTable {
        std::vector<TailCell> cells;
        std::vector<double> leastVolumeUpTo; // over cells 0..c
        double leastQ = Infinite;
    };

    void TailTables() {
        tails_.assign(static_cast<std::size_t>(n_) + 2, {});
        TailTable& beyond = tails_[n_ + 1];
        beyond.cells.assign(static_cast<std::size_t>(cells_), {});
        beyond.cells[0] = {0, 1, 0};
        for (int j = n_; j >= 0; --j) {
            TailTable& table = tails_[j + 1];
            // The least volume up to each cell, and the least Q anywhere.
            table.leastVolumeUpTo.resize(static_cast<std::size_t>(cells_));
            double least = Infinite;
            for (int c = 0; c < cells_; ++c) {
                least = std::min(least, table.cells[c].volume);
                table.leastVolumeUpTo[c] = least;
                table.leastQ = std::min(table.leastQ, table.cells[c].q);
            }
            if (j == 0)
                break;
            TailTable& next = tails_[j];
            next.cells.assign(static_cast<std::size_t>(cells_), {});
            const double w = trial_.WireLength(j);
            const double rs = trial_.ResistanceTimesGauge(j);
            for (const TailCell& tail : table.cells) {
                if (tail.volume == Infinite)
                    continue;
                const double q = tail.q + tail.p / sinkResistance_[j];
                for (const int g : usable_[j]) {
                    // Section j carries V_N·Q, and V_N is at least V_min.
                    const auto permissible = trial_.Permissible(j, g);
                    if (permissible && trial_.limit() * q > *permissible + CurrentSlack)
                        continue;
                    const double s = GaugeList[g].value;
                    const double p = tail.p + q * rs / s;
                    if (p > farRatio_)
                        continue; // the far receiver below V_min, whatever comes before
                    TailCell& into = next.cells[std::min(CellOf(p), cells_ - 1)];
                    into.volume = std::min(into.volume, tail.volume + w * s);
                    into.p = std::min(into.p, p);
                    into.q = std::min(into.q, q);
                }
            }
        }
    }

    int CellOf(double p) const { return static_cast<int>((p - 1) / cell_); }

    // The least volume of a tail j..N with which a line before it of
    // two-port (a, b) can keep the far receiver at V_min.
    double TailVolume(int j, double a, double b) const {
        const TailTable& table = tails_[j];
        if (table.leastQ == Infinite)
            return Infinite; // no tail keeps the far receiver at V_min at all
        const double p = (farRatio_ - b * table.leastQ) / a;
        if (p < 1)
            return Infinite;
        return table.leastVolumeUpTo[std::min(CellOf(p), cells_ - 1)];
    }

    // V₀ = a·V_k + b·I_{k+1}: the supply's voltage from the voltage at a
    // point and the current leaving it.
    struct TwoPort {
        double a = 1, b = 0;
    };

    // Whether a fixed section of 1..k, of two-port port, is too hot for
    // every completion. Walking back from point k gives at least every
    // current before it, each growing with both the voltage at point k and
    // the current leaving it. That current is at least V_min times the
    // least Q of any tail. No tail receiver has more than V_k, so the
    // current leaving is at most V_k·G (G the conductance of the tail's
    // receivers), and V₀ = α·V_k + β·I_{k+1} puts V_k at least at
    // V₀/(α + β·G); and a passing line has V_k of at least V_min.
    bool FixedTooHot(int k, const TwoPort& port) const {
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

    // Whether section k may take size g after the fixed sections 1..k-1.
    bool Allowed(int k, int g) const {
        if (options_.tapered && k > 1 && g > choice_[k - 2])
            return false;
        if (options_.maxSizes > 0 && uses_[g] == 0 && distinct_ >= options_.maxSizes)
            return false;
        return true;
    }

    // Sections 1..k-1 are fixed in choice_, of this volume, fault loop
    // (Ohm) and two-port, or by the standard method the voltages at point
    // k - 1.
    void Visit(int k, double fixedVolume, double fixedLoop, const TwoPort& port,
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
            const TwoPort next{.a = port.a * (1 + r * sink) + port.b * sink,
                               .b = port.a * r + port.b};
            double bound = volume + TailVolume(k + 1, next.a, next.b);
            if (knapsack) {
                const int left =
                    knapsack_->capacity() - weight - knapsack_->Weight(k, static_cast<int>(o));
                bound = std::max(bound, volume + knapsack_->Tail(k + 1, left));
                bound = std::max(
                    bound, volume + knapsack_->Tail(k + 1, knapsack_->Left(k, next.a, next.b)));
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

    // The index of size g among section j's usable sizes.
    int Slot(int j, int g) const {
        const auto& usable = usable_[j];
        return static_cast<int>(std::find(usable.begin(), usable.end(), g) - usable.begin());
    }

    static constexpr int KnapsackCells = 2048;
    static constexpr int DropCells = 2048;
    static constexpr int KnapsackStarts = 2; // mended least choices, at most

    Trial& trial_;
    SelectionOptions options_;
    SearchDeadline& deadline_;
    bool outOfTime_ = false;
    double lowerBound_ = 0; // of every choice not yet tried
    // At each level, the bound of the child on the path and of the one
    // after it (infinite where none is left).
    std::vector<double> path_, next_;
    const std::atomic<bool>* stop_;
    bool stopped_ = false;
    int n_;
    std::vector<std::vector<int>> usable_;                  // per section, thinnest first
    std::vector<TailTable> tails_;                          // for the tails j..N, j = 1..N+1
    double farRatio_ = 0;                                   // V₀/V_min
    int cells_ = 0;                                         // of each table
    double cell_ = 0;                                       // of P
    ElementArray<double> sinkResistance_{};                 // Ohm
    std::array<double, MaxElements + 2> conductanceFrom_{}; // 1/Ohm, of receivers j..N
    std::vector<int> choice_;
    std::array<int, GaugeList.size()> uses_{}; // by the fixed sections, of each size
    int distinct_ = 0;                         // sizes the fixed sections use
    std::vector<double> tailLoop_;             // Ohm, the least fault loop of sections j..N
    // By the standard method: the line, its fixed currents, and the least
    // volume of each tail j..N, every section at its thinnest usable size.
    StandardLine standardLine_;
    StandardResults currents_;
    std::vector<double> tailThinnest_;
    struct PhaseDrop {
        std::size_t phase;
        DropBound bound;
    };
    std::vector<PhaseDrop> drops_;
    std::optional<VolumeBound> knapsack_; // by the simple method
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

// Whether a whole choice meets the taper and the number of sizes.
bool MeetsOptions(const std::vector<int>& gauges, const SelectionOptions& options) {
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

// A passing choice thinned, section by section from the far end, as far as
// it still passes and meets the options: a good first bound for the exact
// search.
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

// What the line with these sizes fails, in the order the reasons are
// told; nothing when it passes.
std::optional<ThinnerFails> Failure(Trial& trial, const std::vector<int>& gauges,
                                    std::optional<int> section) {
    trial.SetAll(gauges);
    trial.Solve();
    const int n = trial.count();
    const auto any = [&](auto fails) {
        if (section)
            return fails(*section);
        for (int i = 1; i <= n; ++i) {
            if (fails(i))
                return true;
        }
        return false;
    };
    if (any([&](int i) { return trial.Overheated(i) || trial.NeutralOverheated(i); }))
        return ThinnerFails::Heat;
    if (any([&](int i) { return trial.Overloaded(i, gauges[i - 1]); }))
        return ThinnerFails::Overload;
    if (trial.AnyTooLow())
        return ThinnerFails::Voltage;
    if (trial.guarded() && !trial.FaultCleared())
        return ThinnerFails::FaultCurrent;
    // Thinning a section makes no other hotter: in a ladder of constant
    // resistances every section's current falls, and the standard method's
    // currents stay as they are.
    return std::nullopt;
}

ThinnerFails WhyNotThinner(Trial& trial, const std::vector<int>& gauges, int section,
                           const SelectionOptions& options) {
    if (gauges[section - 1] <= options.smallest)
        return ThinnerFails::Smallest;
    std::vector<int> thinner = gauges;
    if (options.way == SelectionWay::Uniform) {
        for (int& g : thinner)
            --g;
        return Failure(trial, thinner, std::nullopt).value_or(ThinnerFails::Voltage);
    }
    --thinner[section - 1];
    if (options.tapered && section < trial.count() && thinner[section - 1] < gauges[section])
        return ThinnerFails::Taper;
    if (const auto failure = Failure(trial, thinner, section))
        return *failure;
    // It would pass the check: only the number of sizes holds it.
    return ThinnerFails::SizeCount;
}

} // namespace

namespace {

GaugeProposal ProposeFor(const LineState& state, const SelectionOptions& given,
                         SearchDeadline& deadline, const std::atomic<bool>* stop) {
    SelectionOptions options = given;
    options.smallest = std::clamp(options.smallest, 0, Thickest);
    Trial trial(state, options);
    const int n = trial.count();
    GaugeProposal proposal;
    proposal.limit = trial.limit();
    proposal.margin = options.margin;
    if (n < 1)
        return proposal;

    std::vector<int> gauges;
    const std::optional<int> uniform = UniformGauge(trial, options.smallest);
    if (options.way == SelectionWay::Uniform) {
        if (uniform)
            gauges.assign(static_cast<std::size_t>(n), *uniform);
    } else {
        LeastVolume search(trial, options, deadline, stop);
        if (uniform) {
            std::vector<int> start(static_cast<std::size_t>(n), *uniform);
            ThinWhilePassing(trial, start, options);
            search.Offer(start, Volume(trial, start));
        }
        gauges = search.Run();
        if (search.stopped()) {
            proposal.stopped = true;
            return proposal;
        }
        // Out of time, the bounds may still prove the best least.
        if (search.outOfTime() && !gauges.empty() &&
            search.lowerBound() < search.bestVolume() * (1 - VolumeSlack)) {
            proposal.gap = GapPercent(search.bestVolume(), search.lowerBound());
        }
    }

    proposal.found = !gauges.empty();
    proposal.provenLeast =
        proposal.found && options.way == SelectionWay::PerSection && !proposal.gap;
    if (!proposal.found)
        gauges.assign(static_cast<std::size_t>(n), Thickest);
    std::vector<ThinnerFails> reasons(static_cast<std::size_t>(n), ThinnerFails::Smallest);
    if (proposal.found) {
        for (int i = 1; i <= n; ++i)
            reasons[i - 1] = WhyNotThinner(trial, gauges, i, options);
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

} // namespace

double GapPercent(double volume, double leastPossible) {
    const double gap = 100 * (volume / leastPossible - 1);
    // Rounded up to the tenth, but not past a tenth it meets to rounding.
    return std::ceil(gap * 10 - 1e-9) / 10;
}

GaugeProposal ProposeGauges(const LineState& state, const SelectionOptions& options,
                            const std::atomic<bool>* stop) {
    SearchDeadline deadline = SearchDeadline::In(options.seconds);
    return ProposeGauges(state, options, deadline, stop);
}

GaugeProposal ProposeGauges(const LineState& state, const SelectionOptions& options,
                            SearchDeadline& deadline, const std::atomic<bool>* stop) {
    if (!options.rateCurrent || !Protected(state))
        return ProposeFor(state, options, deadline, stop);
    // The least In of the device's kind whose sections carry the line: the
    // head current grows a little with thicker wire, so each is tried.
    // One deadline for all of them together.
    LineState rated = state;
    GaugeProposal proposal;
    for (const int current : RatedCurrents(state.Calculation.protection.device)) {
        rated.Calculation.protection.ratedCurrent = current;
        proposal = ProposeFor(rated, options, deadline, stop);
        if (proposal.stopped)
            return proposal;
        proposal.ratedCurrent = current;
        if (proposal.found && proposal.sections[0].current <= current)
            return proposal;
    }
    // Even the largest does not carry the line: nothing is proposed.
    proposal.found = false;
    proposal.provenLeast = false;
    return proposal;
}

GaugeProposal ProposeGauges(const LineState& state, SelectionWay way, int smallest,
                            const std::atomic<bool>* stop) {
    return ProposeGauges(state, {.way = way, .smallest = smallest}, stop);
}

void ApplyGauges(LineState& state, const GaugeProposal& proposal) {
    for (std::size_t i = 0; i < proposal.sections.size(); ++i)
        state.GaugeofLine(i + 1) = GaugeList[proposal.sections[i].gaugeIndex].value;
    if (proposal.ratedCurrent)
        state.Calculation.protection.ratedCurrent = *proposal.ratedCurrent;
}

} // namespace kvarnelis
