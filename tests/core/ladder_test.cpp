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

struct LadderCase {
    const char* name;
    LineState (*line)();
    std::vector<double> rest;     // Ohm seen at each section start
    std::vector<double> currents; // A
    std::vector<double> voltages; // V
};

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
    ::testing::Values(LadderCase{"OneElement", tests::OneElementLine, {22}, {5}, {100}},
                      LadderCase{
                          "TwoElements", tests::TwoElementLine, {22, 22}, {5, 2.5}, {55, 50}},
                      LadderCase{"ThreeElements",
                                 tests::ThreeElementLine,
                                 {22, 22, 22},
                                 {5, 2.5, 1.25},
                                 {55, 27.5, 25}}),
    ::testing::PrintToStringParamName());

TEST(Ladder, KeepsEveryIntermediateResistance) {
    LineState state = tests::OneElementLine();
    ComputeLadder(state);
    EXPECT_DOUBLE_EQ(state.ResistanceofSink[1], 20);
    EXPECT_DOUBLE_EQ(state.ResistanceofLine[1], 2);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[1], 20);

    state = tests::ThreeElementLine();
    ComputeLadder(state);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[3], 20);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[2], 11);
    EXPECT_DOUBLE_EQ(state.ResistanceofNode[1], 11);
}

TEST(Ladder, FollowsTheFormulasInTheirOrder) {
    // Left-to-right products give one particular double: 2 × 0.0271 × (0.7 /
    // 0.22) would end in ...c79 instead of ...c78.
    LineState state = tests::EmptyLine(230, 1, true);
    Enter(state, 1, {333, 231, 0.7, 0.22, 0.0271});
    ComputeLadder(state);
    EXPECT_EQ(state.ResistanceofSink[1], 0x1.407c8a60dd67dp+7); // 160.24324324324326 Ohm
    EXPECT_EQ(state.ResistanceofLine[1], 0x1.612fd94630c78p-3); // 0.17245454545454542 Ohm
    EXPECT_EQ(state.CurrentofLine[1], 0x1.6f0bdf15115f6p+0);    // 1.4337748934207162 A
    EXPECT_EQ(state.VoltageonSink[1], 0x1.cb816701ac12cp+7);    // 229.752739002471 V
}

TEST(Ladder, LeavesElementsBeyondNUntouched) {
    LineState state = tests::TwoElementLine();
    Enter(state, 3, {1, 1000, 1000, 0.1, 100});
    state.CurrentofLine[3] = 7;
    ComputeLadder(state);
    EXPECT_DOUBLE_EQ(state.CurrentofLine[1], 5);
    EXPECT_DOUBLE_EQ(state.VoltageonSink[2], 50);
    EXPECT_EQ(state.CurrentofLine[3], 7);
    EXPECT_EQ(state.ResistanceofSink[3], 0);
}

} // namespace
} // namespace kvarnelis
