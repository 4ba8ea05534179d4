// SPDX-License-Identifier: GPL-3.0-or-later
// The line's table on a full, calculated line: opening its window, pasting
// a block of 50 rows into it and exporting it as CSV, each beside showing
// the same line's input listing in its pane (ShowFullLineListing).

#include "bench/full_line.h"
#include "ui/line_table_window.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

using kvarnelis::bench::FullLine;
using kvarnelis::bench::Settle;

// 50 rows of every input column, as a spreadsheet copies them.
QString FullBlock(int power) {
    QString block;
    for (int i = 1; i <= 50; ++i)
        block += QStringLiteral("%1\t220\t12,5\t2,5\tАлюминий\t0,0271\n").arg(power + i);
    return block;
}

struct CalculatedLine : FullLine {
    CalculatedLine() {
        window.findChild<QToolButton*>("ToolButtonStart")->click();
        Settle();
    }
};

void OpenTableOfAFullLine(benchmark::State& run) {
    CalculatedLine line;
    for (auto _ : run) {
        auto* table = new kvarnelis::ui::LineTableWindow(line.window.document(), line.window,
                                                         QStringLiteral(","));
        table->show();
        Settle();
        // Closing is not part of opening.
        run.PauseTiming();
        delete table;
        run.ResumeTiming();
    }
}
BENCHMARK(OpenTableOfAFullLine)->Unit(benchmark::kMicrosecond);

void PasteFiftyRows(benchmark::State& run) {
    CalculatedLine line;
    line.window.findChild<QAction*>("MenuLineTable")->trigger();
    Settle();
    // Two blocks in turn, so that every paste changes the line.
    const QString blocks[] = {FullBlock(100), FullBlock(200)};
    int turn = 0;
    for (auto _ : run) {
        line.window.tableWindow()->changes().Paste(blocks[turn++ % 2], 1, 1);
        Settle();
    }
}
BENCHMARK(PasteFiftyRows)->Unit(benchmark::kMicrosecond);

void ExportFullTable(benchmark::State& run) {
    CalculatedLine line;
    QTemporaryDir folder;
    const QString path = folder.filePath("table.csv");
    for (auto _ : run)
        benchmark::DoNotOptimize(line.window.ExportTableCsv(path));
}
BENCHMARK(ExportFullTable)->Unit(benchmark::kMicrosecond);

} // namespace
