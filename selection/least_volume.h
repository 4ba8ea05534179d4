// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "selection/drop_bound.h"
#include "selection/search_deadline.h"
#include "selection/trial.h"
#include "selection/volume_bound.h"

#include <atomic>
#include <limits>
#include <optional>
#include <vector>

namespace kvarnelis::search {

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
//
// Its files: the search (least_volume.cpp), the bound tables it reads
// (least_volume_tables.cpp), and the mending of a choice that fails
// (least_volume_mend.cpp).
class LeastVolume {
public:
    LeastVolume(Trial& trial, const SelectionOptions& options, SearchDeadline& deadline,
                const std::atomic<bool>* stop);

    // The knapsack's least choice fails by a little where it fails at all:
    // mended, it is often far better than any choice found so far, and
    // each better one tightens the bound again.
    void StartFromKnapsack();

    // Whether a choice passes the check and meets the options.
    bool Meets(const std::vector<int>& gauges);

    // Thickens a choice one size at a time until it passes, where it buys
    // the most for its volume: an overheated section first; then the far
    // receiver's voltage, V₀/V_N being exactly linear in each section's
    // resistance alone; then the fault loop. Thinned where it can be after;
    // whether it passes and meets the options.
    bool Mend(std::vector<int>& gauges);

    // In a line that passes, every receiver has at least V_min, and every
    // judged section carries at most its permissible current, so drops at
    // most that current times its resistance. So the voltage at point k is
    // at least V_min, at least V₀ less the largest drops of sections 1..k,
    // and at least the voltage at point k + 1 plus the least current of
    // section k + 1 times its least resistance; and each section carries at
    // least the receivers' conductances beyond it times those voltages. A
    // judged size whose permissible current is below that is removed;
    // whether any was, for the caller to repeat to a fixed point.
    bool RemoveTooHot();

    // Ohm, of section k in size g.
    double Resistance(int k, int g) const;

    // The least fault loop of every tail: each section at its thickest.
    void TailLoops();

    // The standard method's fixed currents, the sizes they allow, and the
    // least volume of every tail.
    void Standard();

    // A drop bound for the last receiver on each phase, an ABC one on all
    // three: by far the most of what the voltages forbid.
    void DropBounds();

    // The least volume of every completion of sections 1..k, fixed with
    // this volume and these voltages at point k, by the drop bounds.
    double StandardBound(int k, double volume, const PhaseTriple& voltage) const;

    // The phase-to-neutral voltages at point k with section k of size g,
    // from those at point k - 1, as the standard method sums them.
    PhaseTriple StandardStep(int k, int g, const PhaseTriple& before) const;

    void Offer(const std::vector<int>& gauges, double volume);

    // The best choice, empty when none passes or when stopped; out of time,
    // the best found so far.
    std::vector<int> Run();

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

    void TailTables();

    int CellOf(double p) const { return static_cast<int>((p - 1) / cell_); }

    // The least volume of a tail j..N with which a line before it of
    // two-port (a, b) can keep the far receiver at V_min.
    double TailVolume(int j, double a, double b) const;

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
    bool FixedTooHot(int k, const TwoPort& port) const;

    // Whether section k may take size g after the fixed sections 1..k-1.
    bool Allowed(int k, int g) const;

    // Sections 1..k-1 are fixed in choice_, of this volume, fault loop
    // (Ohm) and two-port, or by the standard method the voltages at point
    // k - 1.
    void Visit(int k, double fixedVolume, double fixedLoop, const TwoPort& port,
               const PhaseTriple& voltage);

    // The index of size g among section j's usable sizes.
    int Slot(int j, int g) const;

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

} // namespace kvarnelis::search
