#include "line_check.h"

#include "ladder.h"
#include "recording_output.h"
#include "sample_lines.h"
#include "wire_tables.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace kvarnelis {
namespace {

using testing::Enter;
using testing::RecordingOutput;

constexpr const char* NoProblem = "Проблем на участках линии не обнаружено";

std::vector<std::string> Check(const LineState& state) {
    RecordingOutput output;
    RunCheck(state, output);
    return output.messages;
}

LineState Calculate(LineState state, int deviation) {
    RecordingOutput output;
    RunCalculation(state, ",", output);
    state.DeviationofVoltage = deviation;
    return state;
}

TEST(LineCheck, ReportsEveryReceiverOfTheThreeElementLineAtFivePercent) {
    const LineState state = Calculate(testing::ThreeElementLine(), 5);
    EXPECT_EQ(Check(state),
              std::vector<std::string>{
                  "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"
                  "Падение напряжения на приёмнике энергии №2 превышает норму в 5%\n"
                  "Падение напряжения на приёмнике энергии №3 превышает норму в 5%\n"});
}

TEST(LineCheck, PutsTheVoltageLineBeforeTheOverheatingLine) {
    const LineState state = Calculate(testing::CopperOverloadLine(), 5);
    EXPECT_GT(state.CurrentofLine[1], 20);
    EXPECT_NEAR(state.VoltageonSink[1], 19.6, 0.05);
    EXPECT_EQ(Check(state),
              std::vector<std::string>{
                  "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"
                  "Перегрев медного провода на участке №1, ток 20.28А сечение 1.50мм.кв\n"});
}

TEST(LineCheck, JudgesTheStoredResultsAgainstTheDeviationOfTheMoment) {
    const LineState state = Calculate(testing::CopperOverloadLine(), 15);
    EXPECT_EQ(Check(state),
              std::vector<std::string>{
                  "Перегрев медного провода на участке №1, ток 20.28А сечение 1.50мм.кв\n"});
}

struct BoundaryCase {
    const char* name;
    double voltage;     // V at the receiver of a 220 V line, 5 percent: limit 209 V
    double current;     // A
    double gauge;       // mm²
    double resistivity; // Ohm·mm²/m
    const char* report;
};

void PrintTo(const BoundaryCase& row, std::ostream* out) {
    *out << row.name;
}

class CheckBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(CheckBoundary, ReportsOnlyWhatLiesBeyondTheLimit) {
    const BoundaryCase& boundary = GetParam();
    LineState state = testing::EmptyLine(220, 1, true);
    Enter(state, 1, {100, 220, 1, boundary.gauge, boundary.resistivity});
    state.VoltageonSink[1] = boundary.voltage;
    state.CurrentofLine[1] = boundary.current;
    state.Calculated = true;
    EXPECT_EQ(Check(state), std::vector<std::string>{boundary.report});
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CheckBoundary,
    ::testing::Values(
        BoundaryCase{"VoltageExactlyAtLimit", 209, 1, 1.5, CopperResistivity, NoProblem},
        BoundaryCase{"VoltageJustBelowLimit", 208.99, 1, 1.5, CopperResistivity,
                     "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"},
        BoundaryCase{"CopperCurrentExactlyPermissible", 215, 19, 1.5, CopperResistivity, NoProblem},
        BoundaryCase{"CopperCurrentJustAbove", 215, 19.001, 1.5, CopperResistivity,
                     "Перегрев медного провода на участке №1, ток 19.00А сечение 1.50мм.кв\n"},
        BoundaryCase{
            "AluminiumOverheated", 215, 110.5, 50.0, AluminiumResistivity,
            "Перегрев алюминиевого провода на участке №1, ток 110.50А сечение 50.00мм.кв\n"},
        BoundaryCase{"AluminiumExactlyPermissible", 215, 12, 1.5, AluminiumResistivity, NoProblem},
        BoundaryCase{"ThinCopperNeverJudged", 215, 30, 1.0, CopperResistivity, NoProblem},
        BoundaryCase{"OtherMaterialNeverJudged", 215, 500, 2.5, 0.05, NoProblem}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineCheck, SaysNothingWithoutCurrentResults) {
    LineState state = Calculate(testing::CopperOverloadLine(), 5);
    state.Calculated = false;
    EXPECT_TRUE(Check(state).empty());
}

TEST(LineCheck, SaysNothingAfterARefusedCalculation) {
    // With no calculation completed every stored voltage is 0: judging them
    // would report every receiver.
    LineState state = testing::EmptyLine(220, 3, true);
    Enter(state, 1, {100, 220, 1, 1.5, CopperResistivity});
    RecordingOutput output;
    RunCalculation(state, ",", output);
    ASSERT_EQ(output.messages.size(), 1u);
    EXPECT_TRUE(Check(state).empty());

    state = Calculate(testing::TwoElementLine(), 5);
    ASSERT_FALSE(Check(state).empty());
    state.NumberofSink = 3;
    RunCalculation(state, ",", output);
    EXPECT_TRUE(Check(state).empty());
}

TEST(LineCheck, LooksAtElementsUpToNOnly) {
    LineState state = Calculate(testing::OneElementLine(), 15);
    EXPECT_EQ(Check(state), std::vector<std::string>{NoProblem});
    Enter(state, 2, {100, 220, 1, 1.5, CopperResistivity});
    state.CurrentofLine[2] = 1000; // stale values beyond N
    EXPECT_EQ(Check(state), std::vector<std::string>{NoProblem});
}

} // namespace
} // namespace kvarnelis
