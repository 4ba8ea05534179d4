// Writing listings into the window: line by line through the text pane
// against setting the same text in one call, and the calculation command on
// a full line from its click to both listings shown.

#include "message_box.h"
#include "tbase.h"
#include "text_pane.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

using kvarnelis::toolkit::TextPane;

// The 303 lines of the input listing of a 50-element line.
QStringList ListingLines() {
    QStringList lines{"Напряжение питающей сети 220В", "Количество приёмников энергии - 50",
                      "Двойная длина провода учитывается"};
    for (int i = 1; i <= 50; ++i) {
        const QString number = QString::number(i);
        lines << "Мощность приёмника энергии №" + number + " = 100ВА"
              << "Напряжение приёмника энергии №" + number + " = 220В"
              << "Длина провода до приёмника энергии №" + number + " = 12,5м"
              << "Сечение провода до приёмника энергии №" + number + " = 1,5мм.кв"
              << "Материал провода Медь"
              << "**********";
    }
    return lines;
}

// Lets the pane lay out and paint what it was given.
void Settle() {
    QApplication::processEvents();
}

void PaneLineByLine(benchmark::State& run) {
    const QStringList lines = ListingLines();
    TextPane pane;
    pane.resize(355, 256);
    pane.show();
    for (auto _ : run) {
        pane.replaceText(QString());
        for (const QString& line : lines)
            pane.addLine(line);
        Settle();
    }
    run.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(PaneLineByLine)->Unit(benchmark::kMicrosecond);

void PaneInOneCall(benchmark::State& run) {
    const QString text = ListingLines().join('\n');
    TextPane pane;
    pane.resize(355, 256);
    pane.show();
    for (auto _ : run) {
        pane.setPlainText(text);
        Settle();
    }
}
BENCHMARK(PaneInOneCall)->Unit(benchmark::kMicrosecond);

// A window with all 50 elements entered through its editor.
struct FullLine {
    FullLine() {
        kvarnelis::toolkit::SetMessageHandler([](const QString&) {});
        window.show();
        window.findChild<QSpinBox*>("SpinEditNumberofSink")->setValue(50);
        auto* accept = window.findChild<QPushButton*>("BitBtnAcceptPropertyofElement");
        auto* power = window.findChild<QSpinBox*>("SpinEditPowerofSink");
        for (int i = 1; i <= 50; ++i) {
            power->setValue(100 + i);
            accept->click();
        }
        Settle();
    }
    kvarnelis::ui::TBase window;
};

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
    const QString elementText = elements->text();
    const QString answerText = answer->text();
    for (auto _ : run) {
        elements->setPlainText(elementText);
        answer->setPlainText(answerText);
        Settle();
    }
}
BENCHMARK(CalculationTextsInOneCall)->Unit(benchmark::kMicrosecond);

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
