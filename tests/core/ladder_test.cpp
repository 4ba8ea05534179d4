// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ladder.h"

#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kvarnelis {
namespace {

using tests::PrintTo;

using tests::Enter;

// Checks ComputeLadder in four ways: against worked lines, against circuit laws on a line of
// MaxElements, bit for bit on a single section, and with a filled element past N. Every test takes
// a LineState from the fixtures, runs ComputeLadder on it in place, then reads CurrentofLine and
// VoltageonSink, whose elements are numbered from 1.
struct LadderCase {
    const char* name;
    LineState (*line)();
    std::vector<double> currents; // A
    std::vector<double> voltages; // V
};

class WorkedExample : public ::testing::TestWithParam<LadderCase> {};

TEST_P(WorkedExample, GivesTheCurrentsAndVoltages) {
    const LadderCase& example = GetParam();
    LineState state = example.line();
    ComputeLadder(state);
    for (std::size_t k = 0; k < example.currents.size(); ++k) {
        // The expected lists count from 0 and the state from 1, so currents[0] belongs to element
        // 1. The loop runs by currents alone; voltages must be at least as long.
        const int i = static_cast<int>(k) + 1;
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_DOUBLE_EQ(state.CurrentofLine[i], example.currents[k]);
        EXPECT_DOUBLE_EQ(state.VoltageonSink[i], example.voltages[k]);
    }
}

// In the two-element line, 5 A drops 55 of the 110 V in the first section; the first receiver
// takes 2.5 A, and the other 2.5 A drops 5 V more, leaving 50 V.
INSTANTIATE_TEST_SUITE_P(
    Lines, WorkedExample,
    ::testing::Values(
        LadderCase{"OneElement", tests::OneElementLine, {5}, {100}},
        LadderCase{"TwoElements", tests::TwoElementLine, {5, 2.5}, {55, 50}},
        LadderCase{"ThreeElements", tests::ThreeElementLine, {5, 2.5, 1.25}, {55, 27.5, 25}}),
    ::testing::PrintToStringParamName());

TEST(Ladder, EverySectionCarriesItsReceiverAndEverythingBeyond) {
    // Kirchhoff at every connection point: what flows in flows on or into
    // the receiver, a constant resistance of V² / P at its rated values.
    LineState state = tests::EmptyLine(380, MaxElements, true);
    // Power, voltage and length differ from element to element, so results stored under the wrong
    // number would break the sums below.
    for (int i = 1; i <= MaxElements; ++i)
        Enter(state, i, {100 + 37 * i, 220 + i, 2.5 + i, 4, AluminiumResistivity});
    ComputeLadder(state);
    double beyond = 0;
    // From the far end back, so that beyond already holds the receivers behind section i when its
    // own is added.
    for (int i = MaxElements; i >= 1; --i) {
        const double sink = static_cast<double>(state.VoltageofSink(i)) * state.VoltageofSink(i) /
                            state.PowerofSink(i);
        beyond += state.VoltageonSink[i] / sink;
        EXPECT_NEAR(state.CurrentofLine[i], beyond, 1e-12 * beyond) << i;
    }
    // And every section drops its current times its wire's resistance, Ohm's law.
    double before = state.VoltageofLine;
    for (int i = 1; i <= MaxElements; ++i) {
        const double wire = 2 * AluminiumResistivity * state.LengthofLine(i) / 4;
        // An absolute tolerance, because subtracting two nearly equal voltages loses relative
        // precision.
        EXPECT_NEAR(before - state.VoltageonSink[i], state.CurrentofLine[i] * wire, 1e-9) << i;
        before = state.VoltageonSink[i];
    }
}

TEST(Ladder, FollowsTheFormulasInTheirOrder) {
    // Left-to-right products give one particular double: 2 × 0.0271 × (0.7 /
    // 0.22) would end in ...c79 instead of ...c78.
    LineState state = tests::EmptyLine(230, 1, true);
    Enter(state, 1, {333, 231, 0.7, 0.22, 0.0271});
    ComputeLadder(state);
    // EXPECT_EQ and not EXPECT_DOUBLE_EQ, which accepts neighbouring doubles and would let another
    // order of the products pass.
    EXPECT_EQ(state.CurrentofLine[1], 0x1.6f0bdf15115f6p+0); // 1.4337748934207162 A
    EXPECT_EQ(state.VoltageonSink[1], 0x1.cb816701ac12cp+7); // 229.752739002471 V
}

TEST(Ladder, LeavesElementsBeyondNUntouched) {
    LineState state = tests::TwoElementLine();
    Enter(state, 3, {1, 1000, 1000, 0.1, 100});
    // A marker no calculation of this line gives: still 7 afterwards means that element 3 was not
    // written.
    state.CurrentofLine[3] = 7;
    ComputeLadder(state);
    EXPECT_DOUBLE_EQ(state.CurrentofLine[1], 5);
    EXPECT_DOUBLE_EQ(state.VoltageonSink[2], 50);
    EXPECT_EQ(state.CurrentofLine[3], 7);
    EXPECT_EQ(state.VoltageonSink[3], 0);
}

} // namespace
} // namespace kvarnelis
