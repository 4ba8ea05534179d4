// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compute_line.h"
#include "core/voltage_profile.h"

#include "core/ladder.h"
#include "core/standard_method.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// The profile holds one point more than the line has elements, because index 0 is the supply
// itself at distance 0. Distances add up along the line: 10, then 10 + 10 = 20, then 20 + 20 = 40.
// ComputeLadder has to come first, since ProfileOf takes the receivers' voltages from the state.
TEST(VoltageProfile, RunsFromTheSupplyThroughEveryReceiverAtItsDistance) {
    LineState state = tests::ThreeElementLine(); // 10, 10 and 20 m; 55, 27.5 and 25 V
    ComputeLadder(state);
    const VoltageProfile profile = ProfileOf(state);
    ASSERT_EQ(profile.points.size(), 4u);
    EXPECT_EQ(profile.points[0].distance, 0);
    EXPECT_EQ(profile.points[0].voltage, 110);
    EXPECT_FALSE(profile.points[0].belowLimit);
    EXPECT_EQ(profile.points[1].distance, 10);
    EXPECT_EQ(profile.points[2].distance, 20);
    EXPECT_EQ(profile.points[3].distance, 40);
    EXPECT_DOUBLE_EQ(profile.points[3].voltage, 25);
    // 5 % off the 110 V supply leaves 110 × 0.95 = 104.5, so 55, 27.5 and 25 V all fall below it
    // while the supply's own point does not.
    EXPECT_EQ(profile.limit, 104.5);
    EXPECT_EQ(profile.deviation, 5);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(profile.points[i].belowLimit) << i;
}

TEST(VoltageProfile, OfAThreePhaseLineFollowsEachPhaseFromTheSupply) {
    LineState state = tests::ThreeElementLine();
    // Assigning the whole Calculation puts the members not named here back to their defaults.
    state.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    ComputeLine(state);
    const VoltageProfile profile = ProfileOf(state);
    ASSERT_EQ(profile.phases.size(), 4u);
    EXPECT_EQ(profile.phases[0], (std::array<double, 3>{110, 110, 110}));
    // Both arrays count from the supply at 0, so point i is compared with slot i. The comparison
    // is exact: the profile must carry the calculated values through unaltered.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(profile.phases[static_cast<std::size_t>(i)], state.PhaseVoltageonPoint[i]) << i;
    // One phase, or the simple method: the line's own voltages alone.
    state.Calculation.system = SupplySystem::SinglePhase;
    // The same state is calculated again after a three-phase run, so this also shows that phase
    // voltages from the earlier run do not linger in the profile.
    ComputeLine(state);
    EXPECT_TRUE(ProfileOf(state).phases.empty());
    // Naming the system alone leaves the method at its default, the simple one. Three phases
    // without the standard method must still give no phase voltages.
    state.Calculation = {.system = SupplySystem::ThreePhase};
    ComputeLine(state);
    EXPECT_TRUE(ProfileOf(state).phases.empty());
}

TEST(VoltageProfile, UsesTheLengthsAsEnteredWhateverTheFactor) {
    LineState state = tests::OneElementLine(); // double length, 10 m
    ComputeLadder(state);
    // Counted there and back the conductor is 20 m, but the last point stays at 10, the distance
    // along the line.
    EXPECT_EQ(ProfileOf(state).points.back().distance, 10);
}

TEST(VoltageProfile, JudgesAsTheCheckDoesAtTheDeviationOfTheMoment) {
    // 22 V supply, about 19.6 V at the receiver: below 20.9 at 5 %, above
    // 18.7 at 15 %; exactly at the limit is within it.
    LineState state = tests::CopperOverloadLine();
    ComputeLadder(state);
    EXPECT_TRUE(ProfileOf(state).points[1].belowLimit);
    // Nothing is recalculated between the two calls: ProfileOf must work out the limit from the
    // deviation it finds in the state when called, 22 × 0.85 = 18.7.
    state.DeviationofVoltage = 15;
    EXPECT_FALSE(ProfileOf(state).points[1].belowLimit);
    EXPECT_DOUBLE_EQ(ProfileOf(state).limit, 18.7);
    // Slot 1 is the first receiver. Writing the limit into it directly tests the boundary, where
    // the comparison has to be strict.
    state.VoltageonSink[1] = 18.7;
    EXPECT_FALSE(ProfileOf(state).points[1].belowLimit);
}

// The name becomes the suffix of the test through PrintToStringParamName, so it must be unique in
// the table and hold no spaces or punctuation.
struct TickCase {
    const char* name;
    double minimum;
    double maximum;
    std::vector<double> ticks;
};

class AxisTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(AxisTicks, FallOnRoundValues) {
    // The vectors are compared with ==, so a tick must be the very double its literal gives. The 6
    // bounds the intervals rather than the ticks: 0 to 60 has six steps of 10 and seven ticks.
    EXPECT_EQ(RoundTicks(GetParam().minimum, GetParam().maximum, 6), GetParam().ticks);
}

// The expected step is the range divided by 6 and raised to the next 1, 2 or 5 times a power of
// ten; the ticks then reach outwards past both ends. For 0 to 625, 625 / 6 is about 104, just over
// 100, so the step is 200 and the last tick 800. For 208.2 to 220.9, 12.7 / 6 is about 2.1, so the
// step is 5, from 205 to 225. A range of no width has no step to take and gives its single value.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisTicks,
    ::testing::Values(
        TickCase{.name = "ShortLine",
                 .minimum = 0,
                 .maximum = 0.1,
                 .ticks = {0, 0.02, 0.04, 0.06, 0.08, 0.1}},
        TickCase{.name = "FiveMetres", .minimum = 0, .maximum = 5, .ticks = {0, 1, 2, 3, 4, 5}},
        TickCase{.name = "FortyMetres", .minimum = 0, .maximum = 40, .ticks = {0, 10, 20, 30, 40}},
        TickCase{.name = "SixtyMetresAtOneTickPerTen",
                 .minimum = 0,
                 .maximum = 60,
                 .ticks = {0, 10, 20, 30, 40, 50, 60}},
        TickCase{.name = "FullLine",
                 .minimum = 0,
                 .maximum = 50000,
                 .ticks = {0, 10000, 20000, 30000, 40000, 50000}},
        TickCase{.name = "FullLineAndABit",
                 .minimum = 0,
                 .maximum = 625,
                 .ticks = {0, 200, 400, 600, 800}},
        TickCase{.name = "Volts",
                 .minimum = 22.4,
                 .maximum = 117.8,
                 .ticks = {20, 40, 60, 80, 100, 120}},
        TickCase{.name = "NarrowVolts",
                 .minimum = 208.2,
                 .maximum = 220.9,
                 .ticks = {205, 210, 215, 220, 225}},
        TickCase{.name = "Empty", .minimum = 5, .maximum = 5, .ticks = {5}}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis
