// SPDX-License-Identifier: GPL-3.0-or-later
// The selection's options and the protection, each alone and all together,
// held against trying every choice: the same least volume every time, and
// the reasons each section gives.

#include "core/compute_line.h"
#include "selection/gauge_selection.h"

#include "core/ladder.h"
#include "core/line_check.h"
#include "core/protection.h"
#include "core/standard_method.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"
#include "tests/fixtures/trials.h"
#include "tests/selection/selection_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace kvarnelis {
namespace {

using tests::PrintTo;

using tests::Feeder;
using tests::Gauge10;
using tests::Gauge1_5;
using tests::GaugesOf;
using tests::Thickest;
using tests::VolumeOf;

// What a proposal must meet, written out on its own: the program's ladder
// and fault loops, the check's findings but the head current, the margin
// on the voltage, the taper and the number of sizes.
bool Meets(LineState line, const std::vector<int>& gauges, const SelectionOptions& options) {
    for (int i = 1; i <= line.NumberofSink; ++i)
        line.GaugeofLine(i) = GaugeList[gauges[i - 1]].value;
    ComputeLine(line);
    const double lowest = LowestPermittedVoltage(line) + options.margin / 100 * line.VoltageofLine;
    for (int i = 1; i <= line.NumberofSink; ++i) {
        if (line.VoltageonSink[i] < lowest || SectionOverheated(line, i) ||
            NeutralOverheated(line, i) || RatedAboveSection(line, i) || FaultCurrentTooLow(line, i))
            return false;
        if (options.tapered && i > 1 && gauges[i - 1] > gauges[i - 2])
            return false;
    }
    const std::set<int> sizes(gauges.begin(), gauges.end());
    return options.maxSizes == 0 || static_cast<int>(sizes.size()) <= options.maxSizes;
}

std::optional<double> LeastByTrying(const LineState& line, const SelectionOptions& options) {
    const int n = line.NumberofSink;
    std::vector<int> gauges(static_cast<std::size_t>(n), options.smallest);
    std::optional<double> least;
    while (true) {
        if (Meets(line, gauges, options)) {
            const double volume = VolumeOf(line, gauges);
            least = std::min(volume, least.value_or(volume));
        }
        int i = 0;
        while (i < n && gauges[i] == Thickest)
            gauges[i++] = options.smallest;
        if (i == n)
            return least;
        ++gauges[i];
    }
}

// The proposal's cross-sections, mm², from the supply on.
std::vector<double> SizesOf(const GaugeProposal& proposal) {
    std::vector<double> sizes;
    for (const SectionChoice& section : proposal.sections)
        sizes.push_back(GaugeList[section.gaugeIndex].value);
    return sizes;
}

LineState RandomLine(std::mt19937_64& random, int receivers, double gauge, int powerUpTo) {
    const auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    const int supplies[] = {220, 230, 380};
    LineState line = tests::EmptyLine(supplies[pick(3)], receivers, pick(2) == 0);
    line.DeviationofVoltage = Deviations[pick(3)];
    for (int i = 1; i <= line.NumberofSink; ++i) {
        const double resistivity[] = {CopperResistivity, AluminiumResistivity, 0.05};
        tests::Enter(line, i,
                     {.power = 200 + pick(powerUpTo),
                      .sinkVoltage = line.VoltageofLine,
                      .length = 1 + pick(800) / 10.0,
                      .gauge = gauge,
                      .resistivity = resistivity[pick(3)]});
    }
    return line;
}

struct OptionsCase {
    const char* name;
    SelectionOptions options;
    Protection protection = {};
    CalculationSettings calculation = {}; // its protection aside
};

class SelectionOptionsAgainstTrying : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(SelectionOptionsAgainstTrying, FindTheSameLeastVolume) {
    const OptionsCase& row = GetParam();
    std::mt19937_64 random(20261217);
    int found = 0;
    // Short lines from 1,5 mm², and lines of 5 and 6 sections from 10 mm².
    for (int trial = 0; trial < tests::Trials(36); ++trial) {
        const bool longer = trial % 4 == 3;
        LineState line = longer ? RandomLine(random, 5 + trial % 2, 10, 8000)
                                : RandomLine(random, 1 + trial % 4, 1.5, 6000);
        line.Calculation = row.calculation;
        line.Calculation.protection = row.protection;
        SelectionOptions options = row.options;
        options.smallest = longer ? Gauge10 : Gauge1_5;
        const GaugeProposal proposal = ProposeGauges(line, options);
        const std::optional<double> least = LeastByTrying(line, options);
        ASSERT_EQ(proposal.found, least.has_value()) << "line " << trial;
        if (!least)
            continue;
        ++found;
        const std::vector<int> gauges = GaugesOf(proposal);
        EXPECT_TRUE(Meets(line, gauges, options)) << "line " << trial;
        EXPECT_NEAR(VolumeOf(line, gauges), *least, *least * 1e-12) << "line " << trial;
    }
    EXPECT_GT(found, tests::Enough(8)) << "enough lines can be saved to prove anything";
}

const Protection C16{.device = ProtectionDevice::BreakerC, .ratedCurrent = 16};
// Its In is just what 2,5 mm² of copper carries, 25 A: no less will do.
const Protection B25{.device = ProtectionDevice::BreakerB, .ratedCurrent = 25};
const Protection Fuse25Measured{.device = ProtectionDevice::FuseGG,
                                .ratedCurrent = 25,
                                .sourceLoop = 0.2,
                                .time = DisconnectionTime::Final};

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionOptionsAgainstTrying,
    ::testing::Values(
        OptionsCase{"Tapered", {.tapered = true}}, OptionsCase{"TwoSizes", {.maxSizes = 2}},
        OptionsCase{"OneSize", {.maxSizes = 1}}, OptionsCase{"MarginOfThreePercent", {.margin = 3}},
        OptionsCase{"BehindAC16", {}, C16},
        OptionsCase{"BehindAFuseWithTheLoopMeasured", {}, Fuse25Measured},
        OptionsCase{"AllTogether", {.tapered = true, .maxSizes = 2, .margin = 1.5}, C16},
        OptionsCase{"StandardSinglePhase", {}, {}, {.method = Method::Standard}},
        OptionsCase{"StandardThreePhaseTapered",
                    {.tapered = true},
                    {},
                    {.method = Method::Standard, .system = SupplySystem::ThreePhase}},
        OptionsCase{"StandardWithEverything",
                    {.tapered = true, .maxSizes = 2, .margin = 1.5},
                    C16,
                    {.method = Method::Standard,
                     .system = SupplySystem::ThreePhase,
                     .reactance = 0.3,
                     .demandFactor = 0.7}}),
    ::testing::PrintToStringParamName());

// Lines on which the first answer is not the least and the search's own
// bounds decide: each against trying every choice.
struct HardReceiver {
    int power;
    double length;
    double resistivity;
    std::optional<Phase> phase = {};
    double powerFactor = 1;
    double neutral = 0; // mm², of its own; 0: as the phase's
};

struct HardLineCase {
    const char* name;
    int supply;
    int deviation;
    std::vector<HardReceiver> receivers;
    CalculationSettings calculation = {};
    int smallest = Gauge1_5;
    bool doubleLength = false;
    std::vector<double> sizes = {}; // mm², the least choice, where the row says it
    // Out of time at this look, the distance told is at most this, per cent:
    // the untried children's bounds count, not only those on the path.
    long look = 0;
    double distance = 0;
};

LineState LineOf(const HardLineCase& row) {
    LineState line =
        tests::EmptyLine(row.supply, static_cast<int>(row.receivers.size()), row.doubleLength);
    line.DeviationofVoltage = row.deviation;
    line.Calculation = row.calculation;
    for (int i = 1; i <= line.NumberofSink; ++i) {
        const HardReceiver& receiver = row.receivers[static_cast<std::size_t>(i - 1)];
        tests::Enter(line, i,
                     {receiver.power, row.supply, receiver.length, 1.5, receiver.resistivity});
        line.PhaseofSink(i) = receiver.phase;
        line.PowerFactorofSink(i) = receiver.powerFactor;
        line.NeutralGaugeofLine(i) = receiver.neutral;
    }
    return line;
}

class HardLinesAgainstTrying : public ::testing::TestWithParam<HardLineCase> {};

TEST_P(HardLinesAgainstTrying, FindTheSameLeastVolume) {
    const HardLineCase& row = GetParam();
    const LineState line = LineOf(row);
    const SelectionOptions options{.smallest = row.smallest};
    const GaugeProposal proposal = ProposeGauges(line, options);
    const std::optional<double> least = LeastByTrying(line, options);
    ASSERT_TRUE(least);
    ASSERT_TRUE(proposal.found);
    EXPECT_TRUE(Meets(line, GaugesOf(proposal), options));
    EXPECT_NEAR(VolumeOf(line, GaugesOf(proposal)), *least, *least * 1e-12);
    if (!row.sizes.empty()) {
        EXPECT_EQ(SizesOf(proposal), row.sizes);
    }
}

// What a proposal found out of time claims of the least holds: proven, it
// is the least; otherwise the least lies within the distance it gives.
::testing::AssertionResult HoldsAgainstTheLeast(const GaugeProposal& hurried, double volume,
                                                double least) {
    if (hurried.provenLeast) {
        if (std::abs(volume - least) <= 1e-9 * least)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "proven at " << volume << ", the least " << least;
    }
    if (!hurried.gap)
        return ::testing::AssertionFailure() << "neither proven nor with a distance";
    if (volume <= least * (1 + *hurried.gap / 100) * (1 + 1e-12))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << volume << " more than " << *hurried.gap << " % above the least " << least;
}

// Out of time at each node in turn, from the supply to the search's end,
// what the proposal claims of the least holds; and unless the bounds prove
// the line at once, it claims a distance somewhere, not a proof.
TEST_P(HardLinesAgainstTrying, OutOfTimeAtAnyNodeClaimOnlyWhatHolds) {
    const HardLineCase& row = GetParam();
    const LineState line = LineOf(row);
    const SelectionOptions options{.smallest = row.smallest};
    const std::optional<double> least = LeastByTrying(line, options);
    ASSERT_TRUE(least);
    int distances = 0;
    bool provenAtOnce = false; // by the bounds, before the first node
    for (long look = 1; look <= 5000; ++look) {
        SearchDeadline deadline = SearchDeadline::AtLook(look);
        const GaugeProposal hurried = ProposeGauges(line, options, deadline);
        ASSERT_TRUE(hurried.found) << "at look " << look;
        ASSERT_TRUE(HoldsAgainstTheLeast(hurried, VolumeOf(line, GaugesOf(hurried)), *least))
            << "at look " << look;
        distances += hurried.gap ? 1 : 0;
        if (look == row.look) {
            EXPECT_LE(hurried.gap.value_or(0), row.distance) << "at look " << look;
        }
        provenAtOnce = provenAtOnce || (look == 1 && hurried.provenLeast);
        if (!deadline.Passed())
            break; // the search ended before its time
    }
    EXPECT_TRUE(distances > 0 || provenAtOnce);
}

constexpr double Other = 0.05; // Ohm·mm²/m, neither copper nor aluminium
const CalculationSettings StandardThreePhase{.method = Method::Standard,
                                             .system = SupplySystem::ThreePhase};

INSTANTIATE_TEST_SUITE_P(
    Rows, HardLinesAgainstTrying,
    ::testing::Values(
        // Aluminium near its permissible currents: heat decides along the way.
        HardLineCase{.name = "HeatAlongTheWay",
                     .supply = 220,
                     .deviation = 15,
                     .receivers = {{5200, 58.6, AluminiumResistivity},
                                   {5700, 33.7, Other},
                                   {2000, 24.0, AluminiumResistivity},
                                   {1800, 15.0, AluminiumResistivity}},
                     .look = 3,
                     .distance = 34},
        HardLineCase{.name = "CopperAfterAnotherMaterial",
                     .supply = 230,
                     .deviation = 5,
                     .receivers = {{1500, 29.3, Other},
                                   {2500, 4.2, CopperResistivity},
                                   {3100, 8.6, CopperResistivity}},
                     .look = 4,
                     .distance = 2.9},
        HardLineCase{"ThreePhaseReceiversAmongSinglePhaseOnes",
                     220,
                     10,
                     {{4800, 15.1, AluminiumResistivity, Phase::ABC, 0.6},
                      {5400, 34.2, Other, Phase::A, 0.6},
                      {200, 22.6, Other, Phase::ABC, 0.6},
                      {5000, 22.5, Other, Phase::A, 0.9}},
                     StandardThreePhase},
        HardLineCase{"ThreePhaseMostlyOnOnePhase",
                     230,
                     5,
                     {{2400, 3.5, Other, Phase::C, 0.8},
                      {1400, 23.1, CopperResistivity, Phase::C, 0.6},
                      {1600, 6.2, Other, Phase::A, 1},
                      {1800, 9.5, AluminiumResistivity, Phase::C, 0.7}},
                     StandardThreePhase},
        HardLineCase{.name = "ANeutralAsThickAsEachSizeTried",
                     .supply = 220,
                     .deviation = 5,
                     .receivers = {{4600, 60.0, Other, Phase::B, 0.6},
                                   {3200, 53.3, CopperResistivity, Phase::ABC, 0.6},
                                   {400, 16.3, Other, Phase::C, 0.7}},
                     .calculation = StandardThreePhase,
                     .look = 2,
                     .distance = 7.6},
        // The far receiver just above the limit behind a head of 30 cm.
        HardLineCase{"AShortHeadAndTheFarReceiverAtTheLimit",
                     220,
                     5,
                     {{1828, 0.3, AluminiumResistivity},
                      {1766, 33.2, AluminiumResistivity},
                      {2578, 47.6, Other}},
                     {},
                     Gauge1_5,
                     true},
        // Behind a B25, 2,5 mm² of copper carries 25 A, just the device's
        // In, and serves where the voltage allows it: the far section.
        HardLineCase{.name = "AWireThatCarriesJustTheRatedCurrentMayBeProtectedByIt",
                     .supply = 230,
                     .deviation = 5,
                     .receivers = {{2054, 40.2, CopperResistivity},
                                   {2365, 8.7, CopperResistivity},
                                   {1161, 35.7, CopperResistivity}},
                     .calculation = {.protection = B25},
                     .doubleLength = true,
                     .sizes = {4, 6, 2.5}},
        // 5750 ВА at 230 В: 25 A at the head, just what 2,5 mm² of copper
        // carries, and the least choice has it there.
        HardLineCase{.name = "ByTheStandardMethodAWireMayCarryJustItsPermissibleCurrent",
                     .supply = 230,
                     .deviation = 5,
                     .receivers = {{1610, 11.5, CopperResistivity},
                                   {2070, 11.0, CopperResistivity},
                                   {2070, 25.1, CopperResistivity}},
                     .calculation = {.method = Method::Standard},
                     .doubleLength = true,
                     .sizes = {2.5, 4, 2.5}},
        // On phases A at cos φ 1 and C at cos φ 0,5 the neutral carries more
        // than either phase. A neutral of 1 mm² of its own is never judged
        // for heat, so the phases need only carry their own currents.
        HardLineCase{.name = "ANeutralOfItsOwnIsJudgedByItsOwnSize",
                     .supply = 230,
                     .deviation = 5,
                     .receivers = {{4140, 4.8, CopperResistivity, Phase::A, 1, 1},
                                   {1610, 8.8, CopperResistivity, Phase::C, 0.5, 1},
                                   {690, 1.4, CopperResistivity, Phase::A, 1, 0},
                                   {3910, 38.2, CopperResistivity, Phase::C, 0.5, 1}},
                     .calculation = StandardThreePhase,
                     .doubleLength = true,
                     .sizes = {2.5, 2.5, 2.5, 4},
                     .look = 6,
                     .distance = 34.2},
        // Out of time some levels down, the least lies under a later size
        // of the first section, whose bound is the least of all untried.
        HardLineCase{.name = "OutOfTimeTheLeastUnderALaterFirstSize",
                     .supply = 230,
                     .deviation = 10,
                     .receivers = {{400, 45.2, CopperResistivity, Phase::A, 0.8},
                                   {600, 45.8, CopperResistivity, Phase::ABC, 0.5},
                                   {3200, 49.3, CopperResistivity, Phase::ABC, 0.9},
                                   {3500, 36.7, Other, Phase::B, 1.0}},
                     .calculation = StandardThreePhase},
        HardLineCase{"StandardFromTheThinSizes",
                     230,
                     15,
                     {{1500, 39.8, Other}, {1100, 10.0, AluminiumResistivity}, {1000, 11.9, Other}},
                     {.method = Method::Standard},
                     4}),
    ::testing::PrintToStringParamName());

TEST(SelectionOptions, ATaperedFeederNeverGrowsTowardsTheEndAndSaysWhy) {
    const LineState line = Feeder();
    const GaugeProposal tapered = ProposeGauges(line, {.smallest = Gauge1_5, .tapered = true});
    ASSERT_TRUE(tapered.found);
    const std::vector<int> gauges = GaugesOf(tapered);
    EXPECT_TRUE(std::is_sorted(gauges.rbegin(), gauges.rend())) << "thinner towards the end";
    const GaugeProposal free = ProposeGauges(line, {.smallest = Gauge1_5});
    EXPECT_LE(VolumeOf(line, GaugesOf(free)), VolumeOf(line, gauges));
    // Where a section is as thin as the one after it, thinning it breaks
    // the taper; where it is thicker, thinning it by one size keeps the
    // taper, and the check holds it. The far one is held by the voltage.
    for (int i = 1; i < 8; ++i) {
        if (gauges[i - 1] == gauges[i]) {
            EXPECT_EQ(tapered.sections[i - 1].decided, ThinnerFails::Taper) << i;
        } else {
            EXPECT_NE(tapered.sections[i - 1].decided, ThinnerFails::Taper) << i;
        }
    }
    EXPECT_EQ(tapered.sections[7].decided, ThinnerFails::Voltage);
}

TEST(SelectionOptions, TheProtectionDecidesWhereItHolds) {
    // 60 m of copper behind a C16 with Zвн 0,5 Ом: Iк ≥ 160 A needs a loop of
    // at most 0,95·230/160 − 0,5 = 0,866 Ом, 2·0,0225·60/S: S ≥ 3,12 mm², so
    // 4 mm² where the voltage asks for less.
    LineState line = tests::EmptyLine(230, 1, true);
    line.DeviationofVoltage = 15;
    tests::Enter(line, 1, {500, 230, 60, 1.5, CopperResistivity});
    line.Calculation.protection = {
        .device = ProtectionDevice::BreakerC, .ratedCurrent = 16, .sourceLoop = 0.5};
    const GaugeProposal proposal = ProposeGauges(line, {.smallest = Gauge1_5});
    ASSERT_TRUE(proposal.found);
    EXPECT_EQ(GaugeList[proposal.sections[0].gaugeIndex].value, 4);
    EXPECT_EQ(proposal.sections[0].decided, ThinnerFails::FaultCurrent);

    // A C25 forbids 1,5 mm² copper (19 A) and 2,5 mm² (25 A passes).
    line.Calculation.protection = {.device = ProtectionDevice::BreakerB, .ratedCurrent = 25};
    line.LengthofLine(1) = 5;
    const GaugeProposal overload = ProposeGauges(line, {.smallest = Gauge1_5});
    ASSERT_TRUE(overload.found);
    EXPECT_EQ(GaugeList[overload.sections[0].gaugeIndex].value, 2.5);
    EXPECT_EQ(overload.sections[0].decided, ThinnerFails::Overload);
}

TEST(SelectionOptions, ANeutralTooHotInAThinnerSizeIsHeatThatDecides) {
    // Three-phase: 15 A on phase A at cos φ 1 and 15 A on phase C at cos φ
    // 0,5 add up to 26 A in the first section's neutral, of the phase's
    // size: 4 mm², where the phases alone would take 1,5 mm².
    LineState line = tests::EmptyLine(230, 2, true);
    line.Calculation.method = Method::Standard;
    line.Calculation.system = SupplySystem::ThreePhase;
    tests::Enter(line, 1, {3450, 230, 5, 10, CopperResistivity});
    tests::Enter(line, 2, {3450, 230, 5, 10, CopperResistivity});
    line.PhaseofSink(1) = Phase::A;
    line.PhaseofSink(2) = Phase::C;
    line.PowerFactorofSink(2) = 0.5;
    const GaugeProposal proposal = ProposeGauges(line, {.smallest = Gauge1_5});
    ASSERT_TRUE(proposal.found);
    EXPECT_EQ(SizesOf(proposal), (std::vector<double>{4, 1.5}));
    EXPECT_EQ(proposal.sections[0].decided, ThinnerFails::Heat);
}

TEST(SelectionOptions, TheRatedCurrentIsTheLeastOfItsKindThatCarriesTheLine) {
    // Two houses of 2 kVA on copper behind a C-curve breaker: some 17 A at
    // the head, more than 16 A; a C20 needs 2,5 mm² (25 A) at least, 1,5 mm²
    // carrying only 19 A.
    LineState line = tests::EmptyLine(230, 2, true);
    line.DeviationofVoltage = 15;
    tests::Enter(line, 1, {2000, 230, 20, 1.5, CopperResistivity});
    tests::Enter(line, 2, {2000, 230, 20, 1.5, CopperResistivity});
    line.Calculation.protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 6};
    const GaugeProposal proposal =
        ProposeGauges(line, {.smallest = Gauge1_5, .tapered = true, .rateCurrent = true});
    ASSERT_TRUE(proposal.found);
    ASSERT_EQ(proposal.ratedCurrent, 20);
    EXPECT_GT(proposal.sections[0].current, 16);
    EXPECT_LE(proposal.sections[0].current, 20);
    for (const SectionChoice& section : proposal.sections)
        EXPECT_GE(section.permissible.value_or(0), 20);
    // The same as the selection for a C20 given.
    LineState c20 = line;
    c20.Calculation.protection.ratedCurrent = 20;
    EXPECT_EQ(GaugesOf(proposal),
              GaugesOf(ProposeGauges(c20, {.smallest = Gauge1_5, .tapered = true})));
    ApplyGauges(line, proposal);
    EXPECT_EQ(line.Calculation.protection.ratedCurrent, 20) << "applied with the sections";

    // By the standard method 16 A at the head exactly: a C16 carries it.
    LineState exact = tests::EmptyLine(230, 1, true);
    exact.Calculation = {.method = Method::Standard,
                         .protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 6}};
    tests::Enter(exact, 1, {16 * 230, 230, 5, 1.5, CopperResistivity});
    EXPECT_EQ(ProposeGauges(exact, {.smallest = Gauge1_5, .rateCurrent = true}).ratedCurrent, 16);
    // 130 A: 50 mm² carries it (145 A), the largest breaker (125 A) does
    // not, and nothing is proposed.
    exact.PowerofSink(1) = 130 * 230;
    const GaugeProposal none = ProposeGauges(exact, {.smallest = Gauge1_5, .rateCurrent = true});
    EXPECT_FALSE(none.found);
    EXPECT_FALSE(none.provenLeast);

    // Without a device there is nothing to rate.
    line.Calculation.protection.device = ProtectionDevice::None;
    EXPECT_EQ(ProposeGauges(line, {.smallest = Gauge1_5, .rateCurrent = true}).ratedCurrent,
              std::nullopt);
}

// A street of small receivers from 220 V, copper and aluminium by turns,
// each up to tenths/10 m from the last.
LineState RandomStreet(std::mt19937_64& random, int receivers, int deviation, int tenths) {
    LineState line = tests::EmptyLine(220, receivers, true);
    line.DeviationofVoltage = deviation;
    for (int i = 1; i <= line.NumberofSink; ++i) {
        tests::Enter(line, i,
                     {.power = 50 + static_cast<int>(random() % 400),
                      .sinkVoltage = 220,
                      .length = 1 + static_cast<double>(random() % tenths) / 10,
                      .gauge = 1.5,
                      .resistivity = i % 3 ? CopperResistivity : AluminiumResistivity});
    }
    return line;
}

TEST(SelectionOptions, OutOfTimeTheBestFoundComesWithAProvenDistance) {
    std::mt19937_64 random(1912);
    int late = 0;
    // Tapered, for in any order the knapsack's bound proves most such lines
    // least before the search has begun.
    for (int trial = 0; trial < tests::Trials(10); ++trial) {
        LineState line = RandomStreet(random, 40 + static_cast<int>(random() % 10), 5, 200);
        const SelectionOptions tapered{.smallest = Gauge1_5, .tapered = true};
        SelectionOptions hurry = tapered;
        hurry.seconds = 1e-4;
        const GaugeProposal hurried = ProposeGauges(line, hurry);
        const GaugeProposal proven = ProposeGauges(line, tapered);
        ASSERT_EQ(hurried.found, proven.found) << "line " << trial;
        if (!proven.found)
            continue;
        ASSERT_TRUE(proven.provenLeast);
        EXPECT_TRUE(Meets(line, GaugesOf(hurried), tapered)) << "line " << trial;
        if (hurried.provenLeast) {
            EXPECT_FALSE(hurried.gap);
            continue;
        }
        ++late;
        ASSERT_TRUE(hurried.gap) << "line " << trial;
        // The distance holds against the least itself.
        const double least = VolumeOf(line, GaugesOf(proven));
        EXPECT_LE(VolumeOf(line, GaugesOf(hurried)), least * (1 + *hurried.gap / 100) * (1 + 1e-12))
            << "line " << trial;
    }
    EXPECT_GT(late, tests::Enough(3)) << "enough searches out of time to show the distance holds";
}

TEST(SelectionOptions, AStreetOfFiftyReceiversInAnyOrderComesProven) {
    // As many receivers as a line holds, the search down to the last.
    std::mt19937_64 random(0);
    LineState line = RandomStreet(random, MaxElements, 10, 80);
    const SelectionOptions anyOrder{.smallest = Gauge1_5};
    const GaugeProposal proposal = ProposeGauges(line, anyOrder);
    ASSERT_TRUE(proposal.found);
    EXPECT_TRUE(proposal.provenLeast);
    EXPECT_TRUE(Meets(line, GaugesOf(proposal), anyOrder));
}

TEST(SelectionOptions, WithTimeToSpareTheSearchEndsAsWithoutALimit) {
    const LineState line = Feeder();
    for (const bool tapered : {false, true}) {
        const SelectionOptions unlimited{.smallest = Gauge1_5, .tapered = tapered};
        SelectionOptions spare = unlimited;
        spare.seconds = 60;
        const GaugeProposal proposal = ProposeGauges(line, spare);
        EXPECT_TRUE(proposal.provenLeast) << (tapered ? "tapered" : "in any order");
        EXPECT_EQ(GaugesOf(proposal), GaugesOf(ProposeGauges(line, unlimited)));
    }
}

// With no time at all the search stops before its first node, at the
// supply: what the bounds prove there holds. In any order the knapsack's
// bound proves some long lines least before the search has begun, and for
// the others the distance it gives holds against the least.
TEST(SelectionOptions, WithNoTimeToSearchTheBoundsAloneProveOrBoundTheLeast) {
    std::mt19937_64 random(1912);
    int proven = 0;
    for (int trial = 0; trial < tests::Trials(10); ++trial) {
        LineState line = RandomStreet(random, 40 + static_cast<int>(random() % 10), 5, 200);
        const SelectionOptions anyOrder{.smallest = Gauge1_5};
        SelectionOptions hurry = anyOrder;
        hurry.seconds = 1e-9;
        const GaugeProposal hurried = ProposeGauges(line, hurry);
        const GaugeProposal searched = ProposeGauges(line, anyOrder);
        ASSERT_EQ(hurried.found, searched.found) << "line " << trial;
        if (!searched.found)
            continue;
        EXPECT_TRUE(Meets(line, GaugesOf(hurried), anyOrder)) << "line " << trial;
        proven += hurried.provenLeast ? 1 : 0;
        EXPECT_TRUE(HoldsAgainstTheLeast(hurried, VolumeOf(line, GaugesOf(hurried)),
                                         VolumeOf(line, GaugesOf(searched))))
            << "line " << trial;
    }
    EXPECT_GE(proven, tests::Enough(3)) << "the bound proves some lines by itself";
}

struct GapCase {
    const char* name;
    double volume, leastPossible; // cm³
    double gap;                   // per cent, as shown
};

class GapPercentRounding : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapPercentRounding, IsRoundedUpToTheTenthShown) {
    const GapCase& row = GetParam();
    EXPECT_DOUBLE_EQ(GapPercent(row.volume, row.leastPossible), row.gap);
}

INSTANTIATE_TEST_SUITE_P(Rows, GapPercentRounding,
                         ::testing::Values(GapCase{"OnATenth", 1002, 1000, 0.2},
                                           GapCase{"JustAboveATenthIsTheNext", 1002.01, 1000, 0.3},
                                           GapCase{"AHairAboveTheLeastIsATenth", 1000.001, 1000,
                                                   0.1},
                                           GapCase{"WholePercents", 1500, 1000, 50},
                                           GapCase{"TwiceTheLeast", 2000, 1000, 100}),
                         ::testing::PrintToStringParamName());

TEST(SelectionOptions, FromTheThinnestSizeOnTheThinnestMayServe) {
    // A 10 W lamp a metre away: 0,1 mm² of copper carries it.
    LineState line = tests::EmptyLine(220, 1, true);
    line.DeviationofVoltage = 15;
    tests::Enter(line, 1, {10, 220, 1, 1.5, CopperResistivity});
    const GaugeProposal proposal = ProposeGauges(line, {.smallest = 0});
    ASSERT_TRUE(proposal.found);
    EXPECT_EQ(GaugesOf(proposal), std::vector<int>{0});
}

TEST(SelectionOptions, AnEmptyLineHasNothingProposed) {
    const GaugeProposal proposal = ProposeGauges(tests::EmptyLine(220, 0, true), {});
    EXPECT_FALSE(proposal.found);
    EXPECT_TRUE(proposal.sections.empty());
}

// By the standard method the supply's own bound is the drop bound's: with
// no time to search, what it proves or bounds holds against the least.
TEST(SelectionOptions, ByTheStandardMethodWithNoTimeTheBoundsProveOrBoundTheLeast) {
    const HardLineCase lines[] = {{.name = "single-phase",
                                   .supply = 230,
                                   .deviation = 15,
                                   .receivers = {{5157, 20.9, Other},
                                                 {4199, 22.9, Other},
                                                 {3722, 24.1, CopperResistivity},
                                                 {5132, 2.7, Other}},
                                   .calculation = {.method = Method::Standard},
                                   .doubleLength = true},
                                  {.name = "three-phase",
                                   .supply = 230,
                                   .deviation = 10,
                                   .receivers = {{511, 27.0, CopperResistivity},
                                                 {337, 23.6, CopperResistivity},
                                                 {4970, 17.8, CopperResistivity}},
                                   .calculation = StandardThreePhase,
                                   .doubleLength = true}};
    for (const HardLineCase& given : lines) {
        const LineState line = LineOf(given);
        const SelectionOptions options{.smallest = Gauge1_5};
        SelectionOptions hurry = options;
        hurry.seconds = 1e-9;
        const GaugeProposal hurried = ProposeGauges(line, hurry);
        const std::optional<double> least = LeastByTrying(line, options);
        ASSERT_TRUE(least) << given.name;
        ASSERT_TRUE(hurried.found) << given.name;
        EXPECT_TRUE(HoldsAgainstTheLeast(hurried, VolumeOf(line, GaugesOf(hurried)), *least))
            << given.name;
    }
}

TEST(SelectionOptions, AMarginKeepsEveryReceiverThatFarAboveTheLimit) {
    const LineState line = Feeder();
    const GaugeProposal plain = ProposeGauges(line, {.smallest = Gauge1_5});
    const GaugeProposal kept = ProposeGauges(line, {.smallest = Gauge1_5, .margin = 2});
    ASSERT_TRUE(kept.found);
    EXPECT_EQ(kept.limit, plain.limit + 0.02 * 220) << "the limit the proposal keeps";
    EXPECT_EQ(kept.margin, 2) << "as the summary tells it";
    EXPECT_GE(kept.lowest.voltage, kept.limit);
    EXPECT_GT(VolumeOf(line, GaugesOf(kept)), VolumeOf(line, GaugesOf(plain)));
}

} // namespace
} // namespace kvarnelis
