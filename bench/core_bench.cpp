// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation command and the check on full lines, with the listings
// written into an output that discards them.

#include "core/commands.h"
#include "core/ladder.h"
#include "core/wire_tables.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvarnelis;

class DiscardingOutput : public LineOutput {
public:
    void SetPaneText(Pane, std::string_view text) override {
        benchmark::DoNotOptimize(text.data());
    }
    void ShowMessage(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

// A line whose elements differ, so that no two sections give the same sums.
LineState EnteredLine(int receivers) {
    LineState state;
    state.VoltageofLine = 380;
    state.NumberofSink = receivers;
    state.DoubleLength = 2;
    for (int i = 1; i <= receivers; ++i) {
        state.PowerofSink[i] = 500 + 37 * i;
        state.VoltageofSink[i] = 220 + i % 7;
        state.LengthofLine[i] = 0.1 * i + 3.7;
        state.GaugeofLine[i] = GaugeList[i % GaugeList.size()].value;
        state.ResistivityofLine[i] =
            i % 3 == 0 ? 0.05 : (i % 3 == 1 ? CopperResistivity : AluminiumResistivity);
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

void CalculationWithListings(benchmark::State& run) {
    LineState state = EnteredLine(static_cast<int>(run.range(0)));
    DiscardingOutput output;
    for (auto _ : run) {
        RunCalculation(state, ",", output);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CalculationWithListings)->Arg(1)->Arg(10)->Arg(50);

void Check(benchmark::State& run) {
    LineState state = EnteredLine(static_cast<int>(run.range(0)));
    DiscardingOutput output;
    RunCalculation(state, ",", output);
    for (auto _ : run)
        RunCheck(state, output);
}
BENCHMARK(Check)->Arg(50);

} // namespace
