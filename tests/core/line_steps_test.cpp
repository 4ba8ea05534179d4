// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a step of the line back: the input as it stood, the results kept
// but no longer current, except after a change of the deviation.

#include "core/commands.h"
#include "core/line_steps.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// Checks that PutBack returns a line to an earlier LineInput and that InputOf captures what such a
// step must restore. The parameterized test takes the input of a two-element line, calculates a
// much changed line, alters still more of it and puts the first input back. The whole input
// returns whatever the step is; the step decides whether the Calculated flag survives, which it
// does for the deviation and for the text steps tested here. A second test changes inputs one by
// one to show that a LineInput notices each of them.
struct PutBackCase {
    const char* name;
    LineStep step;
    bool resultsStayCurrent;
    // Tells what TypedInOneField must answer for the step; of the cases below, Supply and
    // Receivers set it.
    bool typedInOneField = false; // a run of typing in its field is one step
};

class PutBackStep : public ::testing::TestWithParam<PutBackCase> {};

TEST_P(PutBackStep, RestoresTheInputAndKeepsTheResults) {
    // As a reset leaves it: the values stored, nothing entered.
    LineState before = tests::TwoElementLine();
    // With the marks cleared but the values left, the test can tell restored marks from marks
    // worked out anew from the values.
    before.EnteredElement = {};
    before.DataEntered = false;
    const LineInput inputs = InputOf(before);

    LineState state = tests::TwoElementLine();
    tests::Enter(state, 3, {100, 220, 1, 1.5, 0.0175});
    // These values differ from the saved input, and the calculation then runs on them, so the
    // results kept later belong to a 230 V line with three receivers.
    state.VoltageofLine = 230;
    state.NumberofSink = 3;
    state.DoubleLength = 2;
    state.DeviationofVoltage = 15;
    RunCalculation(state, ",");
    // The results must be current first, or a flag found cleared after PutBack would prove
    // nothing.
    ASSERT_TRUE(ResultsCurrent(state));
    // Everything else the line holds changed too, as a later step may have.
    state.Calculation.reactance = 0.3;
    state.PowerFactorofSink(1) = 0.8;
    state.PhaseofSink(2) = Phase::C;
    state.NeutralGaugeofLine(1) = 1.5;
    state.LineTitle = "Линия 3";
    state.LineObject = "Цех №2";
    state.NameofSink(1) = "Дом 1";
    state.Project.designedBy = "Соколова А. В.";
    // Copied after the calculation and before PutBack, to compare the result arrays with
    // afterwards.
    const LineState calculated = state;

    PutBack(state, inputs, GetParam().step);
    EXPECT_EQ(InputOf(state), inputs);
    EXPECT_FALSE(state.DataEntered);
    EXPECT_FALSE(state.EnteredElement[1]);
    EXPECT_EQ(state.VoltageofLine, 110);
    // The flag is read by itself because the restored 110 V differs from the 230 V computed with,
    // so ResultsCurrent would be false even for a step that keeps the flag.
    EXPECT_EQ(state.Calculated, GetParam().resultsStayCurrent) << "the flag; ResultsCurrent also compares the input";
    EXPECT_EQ(state.CurrentofLine, calculated.CurrentofLine) << "results are never cleared";
    EXPECT_EQ(state.VoltageonSink, calculated.VoltageonSink);
    EXPECT_EQ(TypedInOneField(GetParam().step), GetParam().typedInOneField);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PutBackStep,
    ::testing::Values(
        PutBackCase{.name = "Element", .step = LineStep::Element, .resultsStayCurrent = false},
        PutBackCase{.name = "Supply",
                    .step = LineStep::Supply,
                    .resultsStayCurrent = false,
                    .typedInOneField = true},
        PutBackCase{.name = "Receivers",
                    .step = LineStep::Receivers,
                    .resultsStayCurrent = false,
                    .typedInOneField = true},
        PutBackCase{
            .name = "DoubleLength", .step = LineStep::DoubleLength, .resultsStayCurrent = false},
        PutBackCase{.name = "Deviation", .step = LineStep::Deviation, .resultsStayCurrent = true},
        PutBackCase{.name = "Reset", .step = LineStep::Reset, .resultsStayCurrent = false},
        PutBackCase{.name = "Open", .step = LineStep::Open, .resultsStayCurrent = false},
        PutBackCase{.name = "Selection", .step = LineStep::Selection, .resultsStayCurrent = false},
        PutBackCase{
            .name = "TablePaste", .step = LineStep::TablePaste, .resultsStayCurrent = false},
        PutBackCase{
            .name = "TableImport", .step = LineStep::TableImport, .resultsStayCurrent = false},
        PutBackCase{.name = "LineTitle", .step = LineStep::LineTitle, .resultsStayCurrent = true},
        PutBackCase{
            .name = "ElementName", .step = LineStep::ElementName, .resultsStayCurrent = true},
        PutBackCase{.name = "CheckedBy", .step = LineStep::CheckedBy, .resultsStayCurrent = true}),
    ::testing::PrintToStringParamName());

TEST(LineInput, HoldEveryInputButNotTheResults) {
    LineState state = tests::TwoElementLine();
    const LineInput inputs = InputOf(state);
    RunCalculation(state, ",");
    // RunCalculation writes results and the Calculated flag, and neither may show in the input, or
    // a calculation would look like a change to put back.
    EXPECT_EQ(InputOf(state), inputs) << "a calculation is no step";
    // The plus turns each lambda into a plain function pointer; without it every lambda has its
    // own type and the list could not be deduced. Element 50 lies far beyond N, which is 2, so the
    // input covers unused elements too, unlike ResultsCurrent.
    for (auto* change : {+[](LineState& s) { s.PowerofSink(2) += 1; },
                         +[](LineState& s) { s.ResistivityofLine(50) = 1; },
                         +[](LineState& s) { s.EnteredElement[2] = false; },
                         +[](LineState& s) { s.DataEntered = false; },
                         +[](LineState& s) { s.DeviationofVoltage = 10; },
                         // Every field of an element, by way of the element.
                         +[](LineState& s) { s.VoltageofSink(1) += 1; },
                         +[](LineState& s) { s.LengthofLine(1) += 1; },
                         +[](LineState& s) { s.GaugeofLine(1) = 2.5; },
                         +[](LineState& s) { s.PowerFactorofSink(1) = 0.9; },
                         +[](LineState& s) { s.PhaseofSink(1) = Phase::B; },
                         +[](LineState& s) { s.NeutralGaugeofLine(1) = 4; },
                         +[](LineState& s) { s.NameofSink(1) = "дом 1"; },
                         +[](LineState& s) { s.Calculation.method = Method::Standard; },
                         +[](LineState& s) { s.LineTitle = "Фидер"; },
                         +[](LineState& s) { s.Project.checkedBy = "Иванов"; }}) {
        // A fresh copy for each change, so that every one must make the input differ by itself and
        // none hides behind an earlier one.
        LineState changed = state;
        change(changed);
        EXPECT_NE(InputOf(changed), inputs);
    }
}

} // namespace
} // namespace kvarnelis
