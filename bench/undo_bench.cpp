// SPDX-License-Identifier: GPL-3.0-or-later
// Undo on a full line: one undo and one redo of accepting element 50 against
// accepting it, and the memory 1,000 steps keep.

#include "bench/full_line.h"

#include <QAction>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

using kvarnelis::bench::FullLine;
using kvarnelis::bench::Settle;

// Element 50 accepted again; its power alternates, so that every accept
// changes the line and is a step.
struct LastElement {
    LastElement()
        : accept(line.window.findChild<QPushButton*>("BitBtnAcceptPropertyofElement"))
        , power(line.window.findChild<QSpinBox*>("SpinEditPowerofSink")) {}
    void AcceptAgain() {
        power->setValue(power->value() == 150 ? 151 : 150);
        accept->click();
    }
    FullLine line;
    QPushButton* accept;
    QSpinBox* power;
};

void AcceptElement50(benchmark::State& run) {
    LastElement last;
    for (auto _ : run) {
        last.AcceptAgain();
        Settle();
    }
}
BENCHMARK(AcceptElement50)->Unit(benchmark::kMicrosecond);

void UndoAndRedoElement50(benchmark::State& run) {
    LastElement last;
    last.AcceptAgain();
    auto* undo = last.line.window.findChild<QAction*>("MenuUndo");
    auto* redo = last.line.window.findChild<QAction*>("MenuRedo");
    for (auto _ : run) {
        undo->trigger();
        redo->trigger();
        Settle();
    }
}
BENCHMARK(UndoAndRedoElement50)->Unit(benchmark::kMicrosecond);

// The heap that 1,000 steps on the full line hold, in KiB.
void MemoryOf1000Steps(benchmark::State& run) {
    double kib = 0;
    for (auto _ : run) {
        LastElement last;
        Settle();
        const std::size_t before = mallinfo2().uordblks;
        for (int step = 0; step < 1000; ++step)
            last.AcceptAgain();
        Settle();
        kib = static_cast<double>(mallinfo2().uordblks - before) / 1024;
    }
    run.counters["KiB"] = kib;
    run.counters["bytes_per_step"] = kib * 1024 / 1000;
}
BENCHMARK(MemoryOf1000Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
