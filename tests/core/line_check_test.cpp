// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_check.h"

#include "core/ladder.h"
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kvarnelis {
namespace {

using tests::PrintTo;

using tests::Enter;

// Checks the judgement of a line's results: the lowest permitted receiver voltage, the permissible
// current of a wire, and the findings and report text made from them. Calculated prepares most of
// the lines: it runs ComputeLadder on its own copy, marks the results as computed, and sets the
// deviation last, which the ladder does not depend on. The boundary cases skip the calculation and
// write voltage and current straight into the state, since the check reads stored results.
LineState Calculated(LineState state, int deviation) {
    ComputeLadder(state);
    tests::MarkComputed(state);
    state.DeviationofVoltage = deviation;
    return state;
}

TEST(LineCheck, ReportsEveryReceiverOfTheThreeElementLineAtFivePercent) {
    // At 110 V and 5 % the limit is 104.5 V, and the receivers get 55, 27.5 and 25 V, so all three
    // are reported, in the order of their numbers.
    const LineState state = Calculated(tests::ThreeElementLine(), 5);
    EXPECT_EQ(CheckReport(state),
              "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"
              "Падение напряжения на приёмнике энергии №2 превышает норму в 5%\n"
              "Падение напряжения на приёмнике энергии №3 превышает норму в 5%\n");
}

TEST(LineCheck, PutsTheVoltageLineBeforeTheOverheatingLine) {
    const LineState state = Calculated(tests::CopperOverloadLine(), 5);
    EXPECT_GT(state.CurrentofLine[1], 20);
    // Below the 20.9 V limit at 5 % but above the 18.7 V limit at 15 %, so the deviation alone
    // decides whether this line has a voltage finding.
    EXPECT_NEAR(state.VoltageonSink[1], 19.6, 0.05);
    EXPECT_EQ(CheckReport(state),
              "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"
              "Перегрев медного провода на участке №1, ток 20.28А сечение 1.50мм.кв\n");
}

TEST(LineCheck, GivesItsFindingsAsDataInTheReportsOrder) {
    // 22 V at 5 %: at least 20.9 V; copper 1.5 mm² carries 19 A.
    const LineState state = Calculated(tests::CopperOverloadLine(), 5);
    const std::vector<CheckFinding> findings = CheckFindings(state);
    ASSERT_EQ(findings.size(), 2u);
    // A finding holds its kind, the element number, the value found and the limit it broke; the
    // voltage finding comes before the overheating one, as in the text.
    EXPECT_EQ(findings[0], (CheckFinding{CheckFinding::ReceiverTooLow, 1, state.VoltageonSink[1],
                                         LowestPermittedVoltage(state)}));
    EXPECT_EQ(findings[1],
              (CheckFinding{CheckFinding::SectionOverheated, 1, state.CurrentofLine[1], 19}));
    // The report made from findings already at hand must equal the one that CheckReport works out
    // from the state by itself.
    EXPECT_EQ(CheckReport(state, findings), CheckReport(state));
    EXPECT_FALSE(CheckPasses(state));
    // With 15 % the limit falls to 18.7 V, 19.6 V passes, and only the overheating is left.
    EXPECT_TRUE(CheckFindings(Calculated(tests::CopperOverloadLine(), 15)).size() == 1);
}

TEST(LineCheck, JudgesTheStoredResultsAgainstTheDeviationOfTheMoment) {
    const LineState state = Calculated(tests::CopperOverloadLine(), 15);
    EXPECT_EQ(CheckReport(state),
              "Перегрев медного провода на участке №1, ток 20.28А сечение 1.50мм.кв\n");
}

TEST(LineCheck, PermitsTheDeviationBelowTheSupplyOfTheMoment) {
    LineState state = tests::EmptyLine(220, 1, true);
    // EmptyLine starts with a deviation of 5 %: 220 V less 11 V is 209 V.
    EXPECT_EQ(LowestPermittedVoltage(state), 209);
    state.DeviationofVoltage = 15;
    EXPECT_EQ(LowestPermittedVoltage(state), 187);
    state.VoltageofLine = 22;
    // 22 V less 15 % is 18.7 V: the limit follows the present supply and not a nominal voltage.
    // 18.7 has no exact double, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(LowestPermittedVoltage(state), 18.7);
}

// One stored result and the exact report expected for it; an empty report means no finding.
struct BoundaryCase {
    const char* name;
    double voltage;     // V at the receiver of a 220 V line, 5 percent: limit 209 V
    double current;     // A
    double gauge;       // mm²
    double resistivity; // Ohm·mm²/m
    const char* report;
};

class CheckBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(CheckBoundary, ReportsOnlyWhatLiesBeyondTheLimit) {
    const BoundaryCase& boundary = GetParam();
    LineState state = tests::EmptyLine(220, 1, true);
    // Gauge and resistivity choose the permissible current here. Power, rated voltage and length
    // have no effect on the results, as no calculation runs.
    Enter(state, 1, {100, 220, 1, boundary.gauge, boundary.resistivity});
    state.VoltageonSink[1] = boundary.voltage;
    state.CurrentofLine[1] = boundary.current;
    EXPECT_EQ(CheckReport(state), boundary.report);
}

// A value equal to its limit passes: 209 V, 19 A in copper and 12 A in aluminium of 1.5 mm². The
// comparison uses the unrounded value, so 19.001 A is reported although it prints as 19.00. Copper
// of 1.0 mm² and a resistivity of 0.05 get no overheating finding at any current tried here, even
// 500 A.
INSTANTIATE_TEST_SUITE_P(
    Limits, CheckBoundary,
    ::testing::Values(
        BoundaryCase{.name = "VoltageExactlyAtLimit",
                     .voltage = 209,
                     .current = 1,
                     .gauge = 1.5,
                     .resistivity = CopperResistivity,
                     .report = ""},
        BoundaryCase{.name = "VoltageJustBelowLimit",
                     .voltage = 208.99,
                     .current = 1,
                     .gauge = 1.5,
                     .resistivity = CopperResistivity,
                     .report = "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"},
        BoundaryCase{.name = "CopperCurrentExactlyPermissible",
                     .voltage = 215,
                     .current = 19,
                     .gauge = 1.5,
                     .resistivity = CopperResistivity,
                     .report = ""},
        BoundaryCase{
            .name = "CopperCurrentJustAbove",
            .voltage = 215,
            .current = 19.001,
            .gauge = 1.5,
            .resistivity = CopperResistivity,
            .report = "Перегрев медного провода на участке №1, ток 19.00А сечение 1.50мм.кв\n"},
        BoundaryCase{
            .name = "AluminiumOverheated",
            .voltage = 215,
            .current = 110.5,
            .gauge = 50.0,
            .resistivity = AluminiumResistivity,
            .report =
                "Перегрев алюминиевого провода на участке №1, ток 110.50А сечение 50.00мм.кв\n"},
        BoundaryCase{.name = "AluminiumExactlyPermissible",
                     .voltage = 215,
                     .current = 12,
                     .gauge = 1.5,
                     .resistivity = AluminiumResistivity,
                     .report = ""},
        BoundaryCase{.name = "ThinCopperNeverJudged",
                     .voltage = 215,
                     .current = 30,
                     .gauge = 1.0,
                     .resistivity = CopperResistivity,
                     .report = ""},
        BoundaryCase{.name = "OtherMaterialNeverJudged",
                     .voltage = 215,
                     .current = 500,
                     .gauge = 2.5,
                     .resistivity = 0.05,
                     .report = ""}),
    ::testing::PrintToStringParamName());

TEST(LineCheck, LooksAtElementsUpToNOnly) {
    LineState state = Calculated(tests::OneElementLine(), 15);
    EXPECT_EQ(CheckReport(state), "");
    Enter(state, 2, {100, 220, 1, 1.5, CopperResistivity});
    // In copper of 1.5 mm² this is far above 19 A, so the report would not stay empty if element 2
    // were judged while N is 1.
    state.CurrentofLine[2] = 1000; // stale values beyond N
    EXPECT_EQ(CheckReport(state), "");
}

} // namespace
} // namespace kvarnelis
