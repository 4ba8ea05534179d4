// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "core/wire.h"
#include "selection/search_deadline.h"

#include <atomic>
#include <optional>
#include <vector>

namespace kvarnelis {

// How the cross-sections are chosen: one for the whole line, or each
// section its own.
enum class SelectionWay { Uniform, PerSection };

// Why a section is not one listed size thinner, the others staying as
// proposed (or, for one size on the whole line, all of them one size
// thinner).
enum class ThinnerFails {
    Heat,     // its own current would exceed its permissible current
    Voltage,  // a receiver would fall below the permitted voltage
    Smallest, // it is at the smallest cross-section allowed
    // With the options and the protection:
    Taper,        // it would be thinner than the section after it
    Overload,     // its permissible current would fall below the device's In
    FaultCurrent, // a receiver's fault current would fall below the trip current
    SizeCount,    // the line would have more different sizes than allowed
};

struct SectionChoice {
    int gaugeIndex = 0;             // into GaugeList
    double current = 0;             // A, with the proposal
    std::optional<int> permissible; // A; none where the check does not judge the wire
    ThinnerFails decided = ThinnerFails::Smallest;

    bool operator==(const SectionChoice&) const = default;
};

struct ReceiverVoltage {
    int receiver = 0;
    double voltage = 0; // V

    bool operator==(const ReceiverVoltage&) const = default;
};

struct GaugeProposal {
    // Whether any choice passes the check; without one, the sections and
    // the lowest voltage are those of the thickest wire everywhere.
    bool found = false;
    std::vector<SectionChoice> sections; // section i at [i - 1]
    ReceiverVoltage lowest;              // the lowest receiver voltage
    double limit = 0;                    // V, the lowest the deviation and the margin permit
    double margin = 0;                   // percent of the supply kept above the deviation's limit
    // Whether no choice that passes and meets the options has less
    // conductor: the exact search ran to its end.
    bool provenLeast = false;
    // Where the proof was not done in time: the proposal's conductor is at
    // most this share above the least, percent.
    std::optional<double> gap;
    // With rateCurrent: the In proposed with the sections, A.
    std::optional<int> ratedCurrent;
    // Without a choice that passes: what stays wrong with the thickest wire
    // everywhere, the receivers below the limit and the sections too hot.
    std::vector<ReceiverVoltage> receiversBelow;
    std::vector<int> sectionsOverheated;
    long ladderSolves = 0; // the work it took
    // Whether it was stopped before the end; nothing else of it holds then.
    bool stopped = false;

    bool operator==(const GaugeProposal&) const = default;
};

// What a proposal must meet besides the check.
struct SelectionOptions {
    SelectionWay way = SelectionWay::PerSection;
    int smallest = 0;     // into GaugeList: no thinner size is proposed
    bool tapered = false; // no section thicker than the one before it
    int maxSizes = 0;     // different sizes on the line at most; 0: any number
    double margin = 0;    // percent of the supply every receiver keeps above the limit
    // With a protective device: the least In of its kind that carries the
    // line's head current with the sections proposed for it.
    bool rateCurrent = false;
    // At most this long for the proof, s; then the best choice found comes
    // with how far above the least it may be. 0: as long as it takes.
    double seconds = 0;

    bool operator==(const SelectionOptions&) const = default;
};

// How far a volume may lie above the least, given one that no passing
// choice undercuts: per cent, rounded up to the tenth it is shown with.
double GapPercent(double volume, double leastPossible);

// The cross-sections, GaugeList[smallest] and up, with which the check of
// the line finds nothing, everything but the cross-sections as the state
// holds it (elements 1..N entered), and which meet the options:
// - Uniform: the smallest one cross-section for every section;
// - PerSection: the choice of the least conductor volume, Σ Sᵢ·Lᵢ, among
//   all choices that pass.
// With a protective device the proposal passes its check too: no section's
// permissible current below In, no receiver's fault current below Ia.
// The exact search can take long on some long lines: setting *stop from
// another thread ends it soon, with nothing proposed.
GaugeProposal ProposeGauges(const LineState& state, const SelectionOptions& options,
                            const std::atomic<bool>* stop = nullptr);
// The same, until this deadline rather than options.seconds: one for all
// the ratings tried with rateCurrent.
GaugeProposal ProposeGauges(const LineState& state, const SelectionOptions& options,
                            SearchDeadline& deadline, const std::atomic<bool>* stop = nullptr);
// In any order, with no margin and no limit on the sizes.
GaugeProposal ProposeGauges(const LineState& state, SelectionWay way, int smallest,
                            const std::atomic<bool>* stop = nullptr);

// The proposal stored, as if each element had been shown, given its
// cross-section and accepted again, with the In proposed: the results are
// no longer current.
void ApplyGauges(LineState& state, const GaugeProposal& proposal);

} // namespace kvarnelis
