// SPDX-License-Identifier: GPL-3.0-or-later
// The protection check by hand: the fault loop of phase and neutral to each
// receiver, the device's trip current, and the check's three judgements.
// The loop in general is held against ngspice.

#include "core/protection.h"

#include "core/commands.h"
#include "core/line_check.h"
#include "core/number_text.h"
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// One receiver of 100 VA at the end of a copper line from 230 V, behind
// the given device: its drop and its heat judge nothing here.
LineState Behind(Protection protection, double length, double gauge, Method method,
                 double neutralGauge = 0) {
    LineState line = tests::EmptyLine(230, 1, true);
    line.Calculation.method = method;
    line.Calculation.protection = protection;
    tests::Enter(line, 1, {100, 230, length, gauge, CopperResistivity, 1, {}, neutralGauge});
    RunCalculation(line, ",");
    return line;
}

std::vector<CheckFinding> ProtectionFindings(const LineState& line) {
    std::vector<CheckFinding> found = CheckFindings(line);
    std::erase_if(found, [](const CheckFinding& finding) {
        return finding.kind != CheckFinding::LineAboveRated &&
               finding.kind != CheckFinding::RatedAboveSection &&
               finding.kind != CheckFinding::FaultCurrentTooLow;
    });
    return found;
}

const Protection C16Known{.device = ProtectionDevice::BreakerC,
                          .ratedCurrent = 16,
                          .sourceLoop = 0.3,
                          .time = DisconnectionTime::Final};
const Protection B16Known{.device = ProtectionDevice::BreakerB,
                          .ratedCurrent = 16,
                          .sourceLoop = 0.3,
                          .time = DisconnectionTime::Final};
const Protection B10Unknown{.device = ProtectionDevice::BreakerB,
                            .ratedCurrent = 10,
                            .sourceLoop = std::nullopt,
                            .time = DisconnectionTime::Final};

struct LoopCase {
    const char* name;
    Protection protection;
    double length; // m
    double gauge;  // mm², phase and neutral
    double loop;   // Zп, Ohm
    double fault;  // Iк, A
    bool trips;    // Iк at least Ia
};

class FaultLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FaultLoop, IsThePhaseAndTheNeutralWarmAndTheLoopBefore) {
    const LoopCase& row = GetParam();
    // Either method: the loop takes nothing of the calculation.
    for (const Method method : {Method::Simple, Method::Standard}) {
        const LineState line = Behind(row.protection, row.length, row.gauge, method);
        EXPECT_NEAR(line.LoopImpedanceofSink[1], row.loop, 1e-12);
        EXPECT_NEAR(line.FaultCurrentofSink[1], row.fault, 0.005);
        EXPECT_EQ(ProtectionFindings(line).empty(), row.trips);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hand, FaultLoop,
    ::testing::Values(
        // Zп = 0,3 + 0,0225·50·(1/2,5 + 1/2,5) = 1,2 Ом; Iк = 0,95·230/1,2.
        LoopCase{"C16At50m", C16Known, 50, 2.5, 1.2, 182.08, true},
        LoopCase{"C16At100m", C16Known, 100, 2.5, 2.1, 104.05, false},
        LoopCase{"B16At100m", B16Known, 100, 2.5, 2.1, 104.05, true},
        // Zвн not known: 0,8·U₀ and no loop before; the B10 trips at 50 A up
        // to 0,8·230·1,5/(0,0225·2·50) = 122,67 m.
        LoopCase{"B10At122m", B10Unknown, 122, 1.5, 0.0225 * 122 * 2 / 1.5, 50.27, true},
        LoopCase{"B10At123m", B10Unknown, 123, 1.5, 0.0225 * 123 * 2 / 1.5, 49.86, false}),
    ::testing::PrintToStringParamName());

TEST(FaultLoop, TakesTheNeutralsOwnCrossSectionAndAddsUpAlongTheLine) {
    // 2,5 mm² phase, 1,5 mm² neutral: 0,0225·50·(1/2,5 + 1/1,5) = 1,2 Ом.
    LineState line = Behind(C16Known, 50, 2.5, Method::Simple, 1.5);
    EXPECT_NEAR(line.LoopImpedanceofSink[1], 0.3 + 1.2, 1e-12);
    // Aluminium at 0,036, another material at 1,25 of its own.
    line.NumberofSink = 3;
    tests::Enter(line, 2, {100, 230, 20, 10, AluminiumResistivity});
    tests::Enter(line, 3, {100, 230, 10, 4, 0.04});
    RunCalculation(line, ",");
    const double second = 1.5 + 0.036 * 20 * 2 / 10;
    EXPECT_NEAR(line.LoopImpedanceofSink[2], second, 1e-12);
    EXPECT_NEAR(line.LoopImpedanceofSink[3], second + 1.25 * 0.04 * 10 * 2 / 4, 1e-12);
    EXPECT_NEAR(line.FaultCurrentofSink[3], 0.95 * 230 / line.LoopImpedanceofSink[3], 1e-9);
}

struct TripCase {
    const char* name;
    ProtectionDevice device;
    int rated;              // In, A
    DisconnectionTime time; // decides a fuse's alone
    double trip;            // Ia, A
};

class Trip : public ::testing::TestWithParam<TripCase> {};

TEST_P(Trip, IsTheTopOfTheBandOrTheFusesCurve) {
    const TripCase& row = GetParam();
    EXPECT_EQ(TripCurrent({.device = row.device, .ratedCurrent = row.rated, .time = row.time}),
              row.trip);
}

using enum ProtectionDevice;
constexpr DisconnectionTime Final = DisconnectionTime::Final;
constexpr DisconnectionTime Distribution = DisconnectionTime::Distribution;

INSTANTIATE_TEST_SUITE_P(Rows, Trip,
                         ::testing::Values(TripCase{"B6", BreakerB, 6, Final, 30},
                                           TripCase{"C16", BreakerC, 16, Distribution, 160},
                                           TripCase{"D125", BreakerD, 125, Final, 2500},
                                           TripCase{"gG6At04s", FuseGG, 6, Final, 47},
                                           TripCase{"gG32At04s", FuseGG, 32, Final, 275},
                                           TripCase{"gG100At04s", FuseGG, 100, Final, 1020},
                                           TripCase{"gG6At5s", FuseGG, 6, Distribution, 28},
                                           TripCase{"gG63At5s", FuseGG, 63, Distribution, 320},
                                           TripCase{"gG100At5s", FuseGG, 100, Distribution, 580}),
                         ::testing::PrintToStringParamName());

TEST(Trip, EveryFuseHasItsCurrentForBothTimes) {
    // The gG fuse's time–current values, In = 6 … 100 A.
    const double at04[] = {47, 82, 110, 147, 183, 275, 320, 470, 550, 840, 1020};
    const double at5[] = {28, 46, 65, 85, 110, 150, 190, 250, 320, 425, 580};
    const auto ratings = RatedCurrents(FuseGG);
    ASSERT_EQ(ratings.size(), std::size(at04));
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        const Protection fuse{.device = FuseGG, .ratedCurrent = ratings[i]};
        EXPECT_EQ(TripCurrent(fuse), at04[i]) << ratings[i];
        EXPECT_EQ(TripCurrent({.device = FuseGG,
                               .ratedCurrent = ratings[i],
                               .time = DisconnectionTime::Distribution}),
                  at5[i])
            << ratings[i];
    }
}

TEST(Trip, RatingsAreThoseTheDevicesAreMadeIn) {
    EXPECT_EQ(std::vector<int>(RatedCurrents(BreakerB).begin(), RatedCurrents(BreakerB).end()),
              (std::vector<int>{6, 10, 13, 16, 20, 25, 32, 40, 50, 63, 80, 100, 125}));
    EXPECT_EQ(std::vector<int>(RatedCurrents(FuseGG).begin(), RatedCurrents(FuseGG).end()),
              (std::vector<int>{6, 10, 16, 20, 25, 32, 40, 50, 63, 80, 100}));
    // A change of the device kind keeps In where it can.
    EXPECT_EQ(HeldRatedCurrent(FuseGG, 16), 16);
    EXPECT_EQ(HeldRatedCurrent(FuseGG, 13), 16);
    EXPECT_EQ(HeldRatedCurrent(FuseGG, 125), 100);
    EXPECT_EQ(HeldRatedCurrent(BreakerD, 13), 13);
}

TEST(Trip, DevicesAreNamedAsTheCommandLineGivesThem) {
    EXPECT_EQ(DeviceNamed("C16"), (DeviceChoice{BreakerC, 16}));
    EXPECT_EQ(DeviceNamed("gG25"), (DeviceChoice{FuseGG, 25}));
    EXPECT_EQ(DeviceNamed("none"), DeviceChoice{});
    for (const char* wrong : {"", "C", "C15", "gG13", "c16", "C16A", "C+16", "E16", "gG", "B-6"})
        EXPECT_EQ(DeviceNamed(wrong), std::nullopt) << wrong;
}

TEST(ProtectionCheck, SaysWhatTheDeviceFailsAfterTheOtherFindings) {
    // Two houses of 6 kVA on 100 m of aluminium 4 mm², then 30 m of copper
    // 1,5 mm², behind a C32 with Zвн unknown.
    LineState line = tests::EmptyLine(230, 2, true);
    line.Calculation.protection = {.device = BreakerC, .ratedCurrent = 32};
    tests::Enter(line, 1, {6000, 230, 100, 4, AluminiumResistivity});
    tests::Enter(line, 2, {6000, 230, 30, 1.5, CopperResistivity});
    RunCalculation(line, ",");
    const std::string report = CheckReport(line);
    const std::string protection =
        "Ток линии " + Fixed2(line.CurrentofLine[1]) +
        "А больше номинального тока защиты 32А\n"
        "Номинальный ток защиты 32А больше допустимого тока участка №1 (27А)\n"
        "Номинальный ток защиты 32А больше допустимого тока участка №2 (19А)\n"
        "Ток однофазного КЗ у приёмника энергии №1 = " +
        Fixed2(line.FaultCurrentofSink[1]) +
        "А меньше тока срабатывания защиты 320.00А\n"
        "Ток однофазного КЗ у приёмника энергии №2 = " +
        Fixed2(line.FaultCurrentofSink[2]) + "А меньше тока срабатывания защиты 320.00А\n";
    ASSERT_TRUE(report.ends_with(protection)) << report;
    EXPECT_GT(report.size(), protection.size()) << "the drop's findings come first";
    EXPECT_GT(line.CurrentofLine[1], 32);

    line.Calculation.protection.device = None;
    RunCalculation(line, ",");
    EXPECT_EQ(CheckReport(line).find("защиты"), std::string::npos) << "no device, no judgement";
}

TEST(ProtectionCheck, PassesALineItProtects) {
    // 30 m of copper 2,5 mm² (27 A) behind a B16 with Zвн 0,3 Ом.
    const LineState line = Behind(B16Known, 30, 2.5, Method::Standard);
    EXPECT_TRUE(CheckPasses(line));
    EXPECT_FALSE(RatedAboveSection(line, 1));
    EXPECT_FALSE(FaultCurrentTooLow(line, 1));
}

TEST(ProtectionCheck, ACurrentJustAtItsLimitIsNoFinding) {
    // By the standard method the design currents are S/U exactly: 16 A at
    // the head behind a C16, one receiver alone, 1 A more is a finding.
    LineState line = tests::EmptyLine(230, 1, true);
    line.Calculation = {.method = Method::Standard,
                        .protection = {.device = BreakerC, .ratedCurrent = 16, .sourceLoop = 0.1}};
    tests::Enter(line, 1, {16 * 230, 230, 5, 2.5, CopperResistivity});
    RunCalculation(line, ",");
    EXPECT_EQ(CheckReport(line), "");
    line.PowerofSink(1) = 17 * 230;
    RunCalculation(line, ",");
    EXPECT_EQ(CheckReport(line), "Ток линии 17.00А больше номинального тока защиты 16А\n");

    // A line emptied since: no current is left to judge.
    line.NumberofSink = 0;
    EXPECT_EQ(CheckReport(line), "");

    // 19 A on phase A of a three-phase line: its neutral of 1,5 mm² of
    // copper carries just that.
    line.NumberofSink = 1;
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    line.PowerofSink(1) = 19 * 230;
    line.NeutralGaugeofLine(1) = 1.5;
    RunCalculation(line, ",");
    EXPECT_FALSE(NeutralOverheated(line, 1));
}

} // namespace
} // namespace kvarnelis
