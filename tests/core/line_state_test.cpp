// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the results are current, judged from what they were computed
// from: every change of what the calculation reads makes them not current,
// whichever way it came in, and nothing else does.

#include "core/line_state.h"

#include "core/commands.h"
#include "core/element_entry.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvarnelis {
namespace {

// Checks ResultsCurrent by making one change at a time to a freshly calculated line. The
// parameterized test calculates the three-element line, makes sure its results count as current,
// applies the case's change and compares the answer with staysCurrent. A separate test covers the
// state before a calculation and after MarkResultsStale.
struct ChangeCase {
    const char* name;
    std::function<void(LineState&)> change;
    bool staysCurrent;
};

class ResultsCurrentTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ResultsCurrentTest, FollowWhatTheCalculationReads) {
    LineState line = tests::ThreeElementLine();
    // Entered before the calculation, so that the ElementBeyondN case alters an element that was
    // already filled when the results were made.
    tests::Enter(line, 4, {100, 110, 1, 1.5, 0.0175}); // beyond N
    ASSERT_EQ(RunCalculation(line, ",").message, "Расчет выполнен");
    // Without this, a case expecting false could pass on a line that was never current.
    ASSERT_TRUE(ResultsCurrent(line));
    GetParam().change(line);
    EXPECT_EQ(ResultsCurrent(line), GetParam().staysCurrent);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ResultsCurrentTest,
    testing::Values(
        ChangeCase{"Supply", [](LineState& l) { l.VoltageofLine = 120; }, false},
        ChangeCase{"LengthFactor", [](LineState& l) { l.DoubleLength = 2; }, false},
        ChangeCase{"Receivers", [](LineState& l) { l.NumberofSink = 2; }, false},
        ChangeCase{"Power", [](LineState& l) { l.PowerofSink(2) = 551; }, false},
        ChangeCase{"FirstElement", [](LineState& l) { l.LengthofLine(1) = 11; }, false},
        ChangeCase{"PowerFactor", [](LineState& l) { l.PowerFactorofSink(3) = 0.9; }, false},
        ChangeCase{"Settings", [](LineState& l) { l.Calculation.reactance = 0.3; }, false},
        ChangeCase{"EnteredMark", [](LineState& l) { l.EnteredElement[3] = false; }, false},
        ChangeCase{"Deviation", [](LineState& l) { l.DeviationofVoltage = 15; }, true},
        ChangeCase{"ElementName", [](LineState& l) { l.NameofSink(1) = "д. 1"; }, true},
        ChangeCase{"Texts",
                   [](LineState& l) {
                       l.LineTitle = "Линия 3";
                       l.Project.checkedBy = "Петров";
                   },
                   true},
        ChangeCase{"ElementBeyondN", [](LineState& l) { l.PowerofSink(4) = 900; }, true},
        ChangeCase{"ChangedAndBack",
                   [](LineState& l) {
                       // The input is compared by value, so 110 to 120 and back to 110 V counts as
                       // no change; a mark set on every write would fail here.
                       l.VoltageofLine = 120;
                       l.VoltageofLine = 110;
                   },
                   true}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(ResultsCurrent, NotBeforeTheFirstCalculationNorAfterTheCommandsThatClearIt) {
    LineState line = tests::ThreeElementLine();
    // The flag alone is not enough: ResultsCurrent also needs the input that the results were
    // computed from, which is there after MarkComputed.
    line.Calculated = true;
    EXPECT_FALSE(ResultsCurrent(line)) << "nothing computed yet";
    tests::MarkComputed(line);
    EXPECT_TRUE(ResultsCurrent(line));
    // No input changes here, so an equal input does not keep results current once they are marked
    // stale.
    MarkResultsStale(line);
    EXPECT_FALSE(ResultsCurrent(line)) << "an accept, a change of N, a reset";
}

} // namespace
} // namespace kvarnelis
