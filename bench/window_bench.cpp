// SPDX-License-Identifier: GPL-3.0-or-later
// Writing listings into the window: the input listing of a full line from
// the core into its pane against setting the same text in one call; the
// calculation command on a full line from its click to both listings shown;
// opening a full line's file against showing its input listing alone; and
// the voltage profile and the report of a full line.

#include "bench/full_line.h"
#include "core/commands.h"
#include "core/compute_line.h"
#include "core/element.h"
#include "core/ladder.h"
#include "core/listings.h"
#include "linefile/line_file.h"
#include "report/profile_chart.h"
#include "report/profile_view.h"
#include "report/report.h"
#include "toolkit/message_box.h"
#include "toolkit/text_pane.h"
#include "ui/tbase.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

using kvarnelis::LineState;
using kvarnelis::bench::FullLine;
using kvarnelis::bench::FullLineState;
using kvarnelis::bench::Settle;
using kvarnelis::toolkit::TextPane;

// The listing from the state to the pane: formed by the core, handed over
// as the window hands it.
void ListingIntoPane(benchmark::State& run) {
    const LineState state = FullLineState();
    TextPane pane;
    pane.resize(355, 256);
    pane.show();
    for (auto _ : run) {
        pane.setPlainText(QString::fromStdString(kvarnelis::LineListing(state, ",")));
        Settle();
    }
    run.counters["lines"] = static_cast<double>(pane.document()->blockCount());
}
BENCHMARK(ListingIntoPane)->Unit(benchmark::kMicrosecond);

void PaneInOneCall(benchmark::State& run) {
    const QString text = QString::fromUtf8(kvarnelis::LineListing(FullLineState(), ","));
    TextPane pane;
    pane.resize(355, 256);
    pane.show();
    for (auto _ : run) {
        pane.setPlainText(text);
        Settle();
    }
}
BENCHMARK(PaneInOneCall)->Unit(benchmark::kMicrosecond);

void CalculationClick(benchmark::State& run) {
    FullLine line;
    auto* start = line.window.findChild<QToolButton*>("ToolButtonStart");
    for (auto _ : run) {
        start->click();
        Settle();
    }
}
BENCHMARK(CalculationClick)->Unit(benchmark::kMicrosecond);

void CalculationTextsInOneCall(benchmark::State& run) {
    FullLine line;
    auto* elements = line.window.findChild<TextPane*>("MemoListofElement");
    auto* answer = line.window.findChild<TextPane*>("MemoListofAnswer");
    line.window.findChild<QToolButton*>("ToolButtonStart")->click();
    const QString elementText = elements->toPlainText();
    const QString answerText = answer->toPlainText();
    for (auto _ : run) {
        elements->setPlainText(elementText);
        answer->setPlainText(answerText);
        Settle();
    }
}
BENCHMARK(CalculationTextsInOneCall)->Unit(benchmark::kMicrosecond);

// A full line's file, and a window to open it in.
struct FullLineFile {
    FullLineFile() {
        kvarnelis::toolkit::SetMessageHandler([](const QString&) {});
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(
            kvarnelis::WriteLineFile(kvarnelis::RecordOf(FullLineState()))));
        file.close();
        window.show();
        Settle();
    }
    QTemporaryDir folder;
    QString path = folder.filePath("full.kvl");
    kvarnelis::ui::TBase window;
};

void OpenFullLineFile(benchmark::State& run) {
    FullLineFile line;
    for (auto _ : run) {
        line.window.OpenLineFile(line.path);
        Settle();
    }
}
BENCHMARK(OpenFullLineFile)->Unit(benchmark::kMicrosecond);

void ShowFullLineListing(benchmark::State& run) {
    FullLineFile line;
    line.window.OpenLineFile(line.path);
    auto* show = line.window.findChild<QToolButton*>("ToolButtonShowListofElements");
    for (auto _ : run) {
        show->click();
        Settle();
    }
}
BENCHMARK(ShowFullLineListing)->Unit(benchmark::kMicrosecond);

LineState CalculatedFullLine() {
    LineState state = FullLineState();
    kvarnelis::ComputeLine(state);
    state.Calculated = true;
    return state;
}

void ChartOfAFullLine(benchmark::State& run) {
    const kvarnelis::VoltageProfile profile = kvarnelis::ProfileOf(CalculatedFullLine());
    QImage image(760, 460, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : run) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kvarnelis::report::DrawVoltageProfile(painter, QRectF(image.rect()), profile);
    }
}
BENCHMARK(ChartOfAFullLine)->Unit(benchmark::kMicrosecond);

void ReportOfAFullLineAsPdf(benchmark::State& run) {
    const LineState state = CalculatedFullLine();
    const kvarnelis::report::ReportContent content =
        kvarnelis::report::ReportOf(state, ",", "Кварнелис", "/проект/линия.kvl");
    QTemporaryDir folder;
    for (auto _ : run)
        kvarnelis::report::WriteReportPdf(folder.filePath("report.pdf"), content);
}
BENCHMARK(ReportOfAFullLineAsPdf)->Unit(benchmark::kMillisecond);

// What a calculation adds with the profile's window open: the new profile
// handed over and the window painted again.
void ProfileRedrawAfterCalculation(benchmark::State& run) {
    FullLine line;
    line.window.findChild<QAction*>("MenuVoltageProfile")->trigger();
    line.window.findChild<QToolButton*>("ToolButtonStart")->click();
    kvarnelis::report::ProfileView* view = line.window.profileWindow();
    const kvarnelis::VoltageProfile profile = kvarnelis::ProfileOf(line.window.lineState());
    for (auto _ : run) {
        view->setProfile(profile);
        benchmark::DoNotOptimize(view->grab());
    }
}
BENCHMARK(ProfileRedrawAfterCalculation)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The headless platform remarks on every fixed-size window.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
