// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/gauge_selection.h"

#include "core/element_entry.h"
#include "core/value_rules.h"
#include "selection/least_volume.h"
#include "selection/trial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvarnelis {

namespace {

using namespace search;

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
    for (std::size_t i = 0; i < proposal.sections.size(); ++i) {
        state.GaugeofLine(i + 1) = GaugeList[proposal.sections[i].gaugeIndex].value;
        // A cross-section of the list in place of a catalogue wire.
        state.Elements[i + 1].wire.reset();
    }
    if (proposal.ratedCurrent)
        state.Calculation.protection.ratedCurrent = *proposal.ratedCurrent;
}

} // namespace kvarnelis
