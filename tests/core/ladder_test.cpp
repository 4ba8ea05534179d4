#include "ladder.h"

#include "recording_output.h"
#include "sample_lines.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace kvarnelis {
namespace {

using testing::Enter;
using testing::RecordingOutput;

struct LadderCase {
    const char* name;
    LineState (*line)();
    std::vector<double> rest;     // Ohm seen at each section start
    std::vector<double> currents; // A
    std::vector<double> voltages; // V
};

void PrintTo(const LadderCase& row, std::ostream* out) {
    *out << row.name;
}

class WorkedExample : public ::testing::TestWithParam<LadderCase> {};

TEST_P(WorkedExample, GivesTheCurrentsAndVoltages) {
    const LadderCase& example = GetParam();
    LineState state = example.line();
    ComputeLadder(state);
    for (std::size_t k = 0; k < example.currents.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_DOUBLE_EQ(state.ResistanceofRest[i], example.rest[k]);
        EXPECT_DOUBLE_EQ(state.CurrentofLine[i], example.currents[k]);
        EXPECT_DOUBLE_EQ(state.VoltageonSink[i], example.voltages[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WorkedExample,
    ::testing::Values(LadderCase{"OneElement", testing::OneElementLine, {22}, {5}, {100}},
                      LadderCase{
                          "TwoElements", testing::TwoElementLine, {22, 22}, {5, 2.5}, {55, 50}},
                      LadderCase{"ThreeElements",
                                 testing::ThreeElementLine,
                                 {22, 22, 22},
                                 {5, 2.5, 1.25},
                                 {55, 27.5, 25}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ladder, KeepsEveryIntermediateResistance) {
    LineState state = testing::OneElementLine();
    ComputeLadder(state);
    EXPECT_DOUBLE_EQ(state.ResistanceofSink[1], 20);
    EXPECT_DOUBLE_EQ(state.ResistanceofLine[1], 2);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[1], 20);

    state = testing::ThreeElementLine();
    ComputeLadder(state);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[3], 20);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[2], 11);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[1], 11);
}

TEST(Ladder, FollowsTheFormulasInTheirOrder) {
    // Left-to-right products and the integer square of the voltage give one
    // particular double; another order would differ in the last bits.
    LineState state = testing::EmptyLine(230, 1, true);
    Enter(state, 1, {333, 231, 0.7, 0.22, 0.0271});
    ComputeLadder(state);
    const double sink = static_cast<double>(231 * 231) / 333;
    const double line = 2.0 * 0.0271 * 0.7 / 0.22;
    EXPECT_EQ(state.ResistanceofSink[1], sink);
    EXPECT_EQ(state.ResistanceofLine[1], line);
    EXPECT_EQ(state.CurrentofLine[1], 230.0 / (sink + line));
    EXPECT_EQ(state.VoltageonSink[1], 230.0 - (230.0 / (sink + line)) * line);
}

TEST(Ladder, LeavesElementsBeyondNUntouched) {
    LineState state = testing::TwoElementLine();
    Enter(state, 3, {1, 1000, 1000, 0.1, 100});
    state.CurrentofLine[3] = 7;
    ComputeLadder(state);
    EXPECT_DOUBLE_EQ(state.CurrentofLine[1], 5);
    EXPECT_DOUBLE_EQ(state.VoltageonSink[2], 50);
    EXPECT_EQ(state.CurrentofLine[3], 7);
    EXPECT_EQ(state.ResistanceofSink[3], 0);
}

TEST(Calculation, WritesBothListingsThenReportsSuccess) {
    LineState state = testing::TwoElementLine();
    RecordingOutput output;
    RunCalculation(state, ",", output);

    EXPECT_TRUE(state.Calculated);
    EXPECT_EQ(output.messages, std::vector<std::string>{"Расчет выполнен"});
    EXPECT_EQ(output.elementLines.size(), 3u + 12u);
    EXPECT_EQ(output.answerLines, (std::vector<std::string>{
                                      "Напряжение питающей сети 110В",
                                      "Количество приёмников энергии - 2",
                                      "Двойная длина провода не учитывается",
                                      "Общий ток приблизительно - 5.00А",
                                      "Напряжение на приёмнике энергии №1 = 55.00В",
                                      "Напряжение на приёмнике энергии №2 = 50.00В",
                                  }));
    // Input listing first, result listing next, the message last.
    EXPECT_EQ(output.calls.front(), "replace elements");
    EXPECT_EQ(output.calls[16], "replace answer");
    EXPECT_EQ(output.calls.back(), "message");
}

struct RefusalCase {
    const char* name;
    int receivers;
    int entered; // elements 1..entered are entered
    const char* message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedCalculation : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedCalculation, ShowsItsMessageAndChangesNoResult) {
    const RefusalCase& refusal = GetParam();
    LineState state = testing::EmptyLine(110, refusal.receivers, false);
    for (int i = 1; i <= refusal.entered; ++i)
        Enter(state, i, {550, 110, 10, 1.0, 1.1});
    state.CurrentofLine[1] = 3.5;
    state.Calculated = true;
    RecordingOutput output;
    RunCalculation(state, ",", output);

    EXPECT_EQ(output.messages, std::vector<std::string>{refusal.message});
    EXPECT_TRUE(output.elementLines.empty());
    EXPECT_TRUE(output.answerLines.empty());
    EXPECT_EQ(state.CurrentofLine[1], 3.5);
    EXPECT_FALSE(state.Calculated);
}

INSTANTIATE_TEST_SUITE_P(
    Preconditions, RefusedCalculation,
    ::testing::Values(
        RefusalCase{"NothingEntered", 1, 0,
                    "Для выполнения расчётов необходимо ввести данные хотя бы для одного элемента"},
        RefusalCase{"FirstOfThreeMissing", 3, 0,
                    "Для выполнения расчётов необходимо ввести данные хотя бы для одного элемента"},
        RefusalCase{"LastOfThreeMissing", 3, 2,
                    "Необходимо задать параметры всех приёмников энергии"},
        RefusalCase{"LastOfFiftyMissing", 50, 49,
                    "Необходимо задать параметры всех приёмников энергии"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Calculation, HandlesAFullLineOfFiftyElements) {
    LineState state = testing::EmptyLine(1000, MaxElements, true);
    for (int i = 1; i <= MaxElements; ++i)
        Enter(state, i, {20000, 1000, 1000, 0.1, 100});
    RecordingOutput output;
    RunCalculation(state, ",", output);
    EXPECT_TRUE(state.Calculated);
    EXPECT_EQ(output.answerLines.size(), 3u + 1u + MaxElements);
    for (int i = 1; i <= MaxElements; ++i) {
        EXPECT_GT(state.CurrentofLine[i], 0) << i;
        EXPECT_LT(state.VoltageonSink[i], 1000) << i;
    }
}

} // namespace
} // namespace kvarnelis
