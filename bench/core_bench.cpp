// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation command and the check on full lines, with the listings
// written into an output that discards them; and the cross-section
// selection on a full line.

#include "core/commands.h"
#include "core/element.h"
#include "core/ladder.h"
#include "core/standard_method.h"
#include "core/wire_tables.h"
#include "selection/gauge_selection.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvarnelis;

// A line whose elements differ, so that no two sections give the same sums.
LineState EnteredLine(int receivers) {
    LineState state;
    state.VoltageofLine = 380;
    state.NumberofSink = receivers;
    state.DoubleLength = 2;
    for (int i = 1; i <= receivers; ++i) {
        state.Elements[i] = {
            .power = 500 + 37 * i,
            .sinkVoltage = 220 + i % 7,
            .length = 0.1 * i + 3.7,
            .gauge = GaugeList[i % GaugeList.size()].value,
            .resistivity =
                i % 3 == 0 ? 0.05 : (i % 3 == 1 ? CopperResistivity : AluminiumResistivity)};
        state.EnteredElement[i] = true;
    }
    return state;
}

void LadderAlone(benchmark::State& run) {
    LineState state = EnteredLine(static_cast<int>(run.range(0)));
    for (auto _ : run) {
        ComputeLadder(state);
        benchmark::DoNotOptimize(state.VoltageonSink.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LadderAlone)->Arg(1)->Arg(10)->Arg(50);

// The standard method on the same elements as a three-phase line, every
// phase kind in turn, beside LadderAlone.
void StandardAlone(benchmark::State& run) {
    const LineState state = EnteredLine(static_cast<int>(run.range(0)));
    StandardLine line{.supply = 230,
                      .system = SupplySystem::ThreePhase,
                      .reactance = 0.08,
                      .demandFactor = 0.8,
                      .receivers = {}};
    for (int i = 1; i <= state.NumberofSink; ++i)
        line.receivers.push_back({.power = static_cast<double>(state.PowerofSink(i)),
                                  .powerFactor = 0.9,
                                  .phase = static_cast<Phase>(i % 4),
                                  .length = state.LengthofLine(i),
                                  .gauge = state.GaugeofLine(i),
                                  .neutralGauge = state.GaugeofLine(i),
                                  .resistivity = state.ResistivityofLine(i)});
    for (auto _ : run)
        benchmark::DoNotOptimize(ComputeStandard(line));
}
BENCHMARK(StandardAlone)->Arg(1)->Arg(10)->Arg(50);

void CalculationWithListings(benchmark::State& run) {
    LineState state = EnteredLine(static_cast<int>(run.range(0)));
    for (auto _ : run) {
        Outcome outcome = RunCalculation(state, ",");
        benchmark::DoNotOptimize(outcome);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CalculationWithListings)->Arg(1)->Arg(10)->Arg(50);

// The same by the standard method on a three-phase line: its own listings
// too, beside CalculationWithListings.
void StandardCalculationWithListings(benchmark::State& run) {
    LineState state = EnteredLine(static_cast<int>(run.range(0)));
    state.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    for (auto _ : run) {
        Outcome outcome = RunCalculation(state, ",");
        benchmark::DoNotOptimize(outcome);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StandardCalculationWithListings)->Arg(1)->Arg(10)->Arg(50);

void Check(benchmark::State& run) {
    LineState state = EnteredLine(static_cast<int>(run.range(0)));
    RunCalculation(state, ",");
    for (auto _ : run) {
        Outcome outcome = RunCheck(state);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(Check)->Arg(50);

// 50 loads of 300 VA, 8 m apart on copper at 220 V: the drop is spread
// along the whole line, so every section's size counts.
LineState EvenFeeder() {
    LineState state;
    state.VoltageofLine = 220;
    state.NumberofSink = 50;
    for (int i = 1; i <= 50; ++i) {
        state.Elements[i] = {300, 220, 8, 1.5, CopperResistivity};
        state.EnteredElement[i] = true;
    }
    return state;
}

void Selection(benchmark::State& run, SelectionWay way) {
    const LineState state = EvenFeeder();
    long solves = 0;
    for (auto _ : run) {
        const GaugeProposal proposal = ProposeGauges(state, way, DefaultGaugeIndex);
        solves = proposal.ladderSolves;
        benchmark::DoNotOptimize(proposal.sections.data());
    }
    run.counters["ladder_solves"] = static_cast<double>(solves);
}
BENCHMARK_CAPTURE(Selection, PerSection50, SelectionWay::PerSection)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Selection, Uniform50, SelectionWay::Uniform)->Unit(benchmark::kMillisecond);

} // namespace
