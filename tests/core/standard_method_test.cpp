// SPDX-License-Identifier: GPL-3.0-or-later
// The standard method's calculation by hand: the cases a designer checks
// with a pencil. The phasors in general are held against ngspice.

#include "core/compute_line.h"
#include "core/standard_method.h"

#include "core/commands.h"
#include "core/line_check.h"
#include "core/wire.h"
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// 30 m of copper 2,5 mm² from 230 V, the phase's own neutral, drawing 16 A
// at unity power factor.
StandardReceiver Copper30m(double powerFactor = 1) {
    return {.power = 16 * 230,
            .powerFactor = powerFactor,
            .phase = Phase::A,
            .length = 30,
            .gauge = 2.5,
            .neutralGauge = 2.5,
            .resistivity = CopperResistivity};
}

struct HandCase {
    const char* name;
    StandardLine line;
    double voltage; // of the last receiver, V
};

class ByHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(ByHand, TheLastReceiverHasTheVoltageWorkedOut) {
    const HandCase& row = GetParam();
    const StandardResults results = ComputeStandard(row.line);
    EXPECT_NEAR(results.receiverVoltage.back(), row.voltage, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ByHand,
    ::testing::Values(
        // 2·0,0225·30·16/2,5 = 8,64 V, 3,76 %.
        HandCase{.name = "UnityPowerFactorNoReactance",
                 .line = {.supply = 230, .reactance = 0, .receivers = {Copper30m()}},
                 .voltage = 230 - 8.64},
        // z = 2·(0,27 + j0,0024) Ohm and I = 16∠−36,87° A: U = 230 − z·I
        // = 223,04192 + j5,12256 V, against 223,04 by the standard's
        // u = 2·(ρ₁·L/S·cos φ + λ·L·sin φ)·I.
        HandCase{.name = "PowerFactor08WithReactance",
                 .line = {.supply = 230, .reactance = 0.08, .receivers = {Copper30m(0.8)}},
                 .voltage = std::hypot(223.04192, 5.12256)},
        // The demand factor halves the current and so the drop.
        HandCase{.name = "DemandFactorHalf",
                 .line = {.supply = 230,
                          .reactance = 0,
                          .demandFactor = 0.5,
                          .receivers = {Copper30m()}},
                 .voltage = 230 - 4.32},
        // A neutral half as thick drops twice the phase's share.
        HandCase{.name = "ThinnerNeutral",
                 .line = {.supply = 230,
                          .reactance = 0,
                          .receivers = {{.power = 16 * 230,
                                         .length = 30,
                                         .gauge = 2.5,
                                         .neutralGauge = 1.25,
                                         .resistivity = CopperResistivity}}},
                 .voltage = 230 - 4.32 - 8.64},
        // Two receivers of 8 A each: the first section carries 16 A, the
        // second 8 A.
        HandCase{.name = "TwoReceiversAlongTheLine",
                 .line = {.supply = 230,
                          .reactance = 0,
                          .receivers = {{.power = 8 * 230,
                                         .length = 30,
                                         .gauge = 2.5,
                                         .neutralGauge = 2.5,
                                         .resistivity = CopperResistivity},
                                        {.power = 8 * 230,
                                         .length = 30,
                                         .gauge = 2.5,
                                         .neutralGauge = 2.5,
                                         .resistivity = CopperResistivity}}},
                 .voltage = 230 - 8.64 - 4.32}),
    ::testing::PrintToStringParamName());

// A receiver at the end of 40 m of aluminium 16 mm², cos φ 0,9.
StandardReceiver On(Phase phase, double power) {
    return {.power = power,
            .powerFactor = 0.9,
            .phase = phase,
            .length = 40,
            .gauge = 16,
            .neutralGauge = 16,
            .resistivity = AluminiumResistivity};
}

TEST(ThreePhase, ABalancedLineHasNoNeutralCurrent) {
    for (const std::vector<StandardReceiver>& receivers :
         {std::vector{On(Phase::A, 5000), On(Phase::B, 5000), On(Phase::C, 5000)},
          std::vector{On(Phase::ABC, 15000)}}) {
        const StandardResults results = ComputeStandard(
            {.supply = 230, .system = SupplySystem::ThreePhase, .receivers = receivers});
        EXPECT_NEAR(std::abs(results.neutralCurrent.front()), 0, 1e-9);
        // Each phase carries 5000 VA at 230 V.
        for (const auto& current : results.phaseCurrent.front())
            EXPECT_NEAR(std::abs(current), 5000 / 230.0, 1e-9);
    }
}

TEST(ThreePhase, AllTheLoadOnOnePhaseDropsAsASinglePhaseLineOfTheSameWires) {
    const std::vector receivers{On(Phase::B, 4000), On(Phase::B, 3000)};
    const StandardResults three = ComputeStandard(
        {.supply = 230, .system = SupplySystem::ThreePhase, .receivers = receivers});
    std::vector single = receivers;
    for (StandardReceiver& receiver : single)
        receiver.phase = Phase::A;
    const StandardResults one = ComputeStandard({.supply = 230, .receivers = single});
    for (std::size_t k = 0; k < receivers.size(); ++k)
        EXPECT_NEAR(three.receiverVoltage[k], one.receiverVoltage[k], 1e-9) << k;
    // The unloaded phases see only the neutral's drop, so they rise or fall
    // but do not stay at 230 V.
    EXPECT_NE(std::abs(three.pointVoltage.back()[0]), 230);
}

TEST(ThreePhase, AThreePhaseReceiverTakesTheLeastOfItsPhases) {
    const StandardResults results =
        ComputeStandard({.supply = 230,
                         .system = SupplySystem::ThreePhase,
                         .receivers = {On(Phase::A, 9000), On(Phase::ABC, 3000)}});
    const auto& at = results.pointVoltage.back();
    EXPECT_EQ(results.receiverVoltage.back(),
              std::min({std::abs(at[0]), std::abs(at[1]), std::abs(at[2])}));
    EXPECT_LT(results.receiverVoltage.back(), std::abs(at[1]));
}

struct ServiceCase {
    const char* name;
    double entered;
    double service;
};

class Service : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(Service, ResistivityIsTheStandardsOrAQuarterMore) {
    EXPECT_DOUBLE_EQ(ServiceResistivity(GetParam().entered), GetParam().service);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Service,
    ::testing::Values(ServiceCase{.name = "Copper", .entered = 0.0175, .service = 0.0225},
                      ServiceCase{
                          .name = "CopperWithinItsWindow", .entered = 0.017505, .service = 0.0225},
                      ServiceCase{.name = "Aluminium", .entered = 0.0271, .service = 0.036},
                      ServiceCase{.name = "Other", .entered = 0.05, .service = 0.0625},
                      ServiceCase{.name = "JustOffCopper", .entered = 0.0176, .service = 0.022}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis

namespace kvarnelis {
namespace {

// 30 m of copper 2,5 mm² from 230 V drawing 16 A, by the standard method.
LineState StandardCopperLine(SupplySystem system) {
    LineState line = tests::EmptyLine(230, 1, true);
    tests::Enter(line, 1, {16 * 230, 230, 30, 2.5, CopperResistivity});
    line.Calculation = {.method = Method::Standard, .system = system, .reactance = 0};
    return line;
}

TEST(StandardListings, SayTheMethodTheHeadCurrentAndEachReceiversPhaseAndDrop) {
    LineState line = StandardCopperLine(SupplySystem::SinglePhase);
    const Outcome outcome = RunCalculation(line, ",");
    EXPECT_EQ(outcome.resultListing, "Напряжение питающей сети 230В\n"
                                     "Количество приёмников энергии - 1\n"
                                     "Расчёт по МЭК 60364-5-52, однофазная сеть\n"
                                     "Ток на вводе - 16.00А\n"
                                     "Напряжение на приёмнике энергии №1 (фаза A) = 221.36В, "
                                     "падение 3.76%");
    EXPECT_EQ(outcome.inputListing, "Напряжение питающей сети 230В\n"
                                    "Количество приёмников энергии - 1\n"
                                    "Расчёт по МЭК 60364-5-52, однофазная сеть\n"
                                    "Мощность приёмника энергии №1 = 3680ВА\n"
                                    "Напряжение приёмника энергии №1 = 230В\n"
                                    "Длина провода до приёмника энергии №1 = 30м\n"
                                    "Сечение провода до приёмника энергии №1 = 2,5мм.кв\n"
                                    "Материал провода Медь\n"
                                    "Коэффициент мощности №1 = 1,00\n"
                                    "**********");

    // Three-phase: the element's phase, a thinner neutral, and the head
    // current of every conductor. 16 A on A and 6 A on each phase from the
    // ABC receiver at unity power factor: the neutral carries the 16.
    line = StandardCopperLine(SupplySystem::ThreePhase);
    line.NumberofSink = 2;
    tests::Enter(line, 2, {18 * 230, 230, 10, 2.5, CopperResistivity});
    line.PhaseofSink(2) = Phase::ABC;
    line.NeutralGaugeofLine(2) = 1.5;
    const Outcome three = RunCalculation(line, ",");
    ASSERT_TRUE(three.resultListing);
    EXPECT_NE(three.resultListing->find("Расчёт по МЭК 60364-5-52, трёхфазная сеть\n"
                                        "Ток на вводе: A 22.00А, B 6.00А, C 6.00А, N 16.00А\n"
                                        "Напряжение на приёмнике энергии №1 (фаза A) = "),
              std::string::npos)
        << *three.resultListing;
    EXPECT_NE(three.resultListing->find("Напряжение на приёмнике энергии №2 (фазы ABC) = "),
              std::string::npos);
    ASSERT_TRUE(three.inputListing);
    EXPECT_NE(three.inputListing->find("Коэффициент мощности №2 = 1,00\n"
                                       "Фаза №2 - ABC\n"
                                       "Сечение нулевого провода №2 = 1,5мм.кв\n"
                                       "**********"),
              std::string::npos)
        << *three.inputListing;
}

TEST(StandardListings, NameEachPhasesOwnHeadCurrentAndANeutralOfOneSquareMillimetre) {
    // 16 A on phase A and 4 A on phase C: each phase's own current at the
    // head, and a neutral of 1 mm² of its own listed.
    LineState line = StandardCopperLine(SupplySystem::ThreePhase);
    line.NumberofSink = 2;
    tests::Enter(line, 2, {4 * 230, 230, 10, 2.5, CopperResistivity});
    line.PhaseofSink(2) = Phase::C;
    line.NeutralGaugeofLine(2) = 1;
    const Outcome outcome = RunCalculation(line, ",");
    ASSERT_TRUE(outcome.resultListing);
    EXPECT_NE(outcome.resultListing->find("Ток на вводе: A 16.00А, B 0.00А, C 4.00А, N 14.42А\n"),
              std::string::npos)
        << *outcome.resultListing;
    ASSERT_TRUE(outcome.inputListing);
    EXPECT_NE(outcome.inputListing->find("Фаза №2 - C\n"
                                         "Сечение нулевого провода №2 = 1мм.кв\n"),
              std::string::npos)
        << *outcome.inputListing;
}

TEST(StandardCheck, JudgesTheNeutralByItsOwnCrossSection) {
    // 22 A on phase A of 10 mm² (55 A allowed), its neutral of 1,5 mm²
    // (19 A allowed) carrying all of it.
    LineState line = tests::EmptyLine(230, 1, true);
    tests::Enter(line, 1, {22 * 230, 230, 1, 10, CopperResistivity});
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    line.NeutralGaugeofLine(1) = 1.5;
    RunCalculation(line, ",");
    EXPECT_EQ(CheckReport(line), "Перегрев нулевого провода на участке №1, ток 22.00А сечение "
                                 "1.50мм.кв\n");
    line.NeutralGaugeofLine(1) = 0; // as thick as the phase
    RunCalculation(line, ",");
    EXPECT_EQ(CheckReport(line), "");
}

TEST(StandardCheck, TheSimpleMethodNeverJudgesANeutral) {
    LineState line = tests::EmptyLine(230, 1, true);
    tests::Enter(line, 1, {22 * 230, 230, 1, 10, CopperResistivity});
    line.NeutralGaugeofLine(1) = 1.5;
    RunCalculation(line, ",");
    EXPECT_EQ(CheckReport(line), "");
}

} // namespace
} // namespace kvarnelis

namespace kvarnelis {
namespace {

constexpr double Degree = std::numbers::pi / 180;

// A receiver on a phase, 1 mm of copper 50 mm² before it, at cos φ 1.
StandardReceiver At(Phase phase, double power) {
    return {.power = power,
            .powerFactor = 1,
            .phase = phase,
            .length = 0.001,
            .gauge = 50,
            .neutralGauge = 50,
            .resistivity = CopperResistivity};
}

// The angle of a phasor in degrees.
double Angle(std::complex<double> phasor) {
    return std::arg(phasor) / Degree;
}

TEST(Phasors, EachPhaseHasItsAngleAndTheCurrentLagsByPhi) {
    // cos φ 0,8: φ = 36,87°. One receiver on each phase, and an ABC one,
    // on lines of no length, so that the voltages stay the supply's.
    const double phi = std::acos(0.8) / Degree;
    for (const Phase phase : {Phase::A, Phase::B, Phase::C, Phase::ABC}) {
        StandardReceiver receiver = At(phase, 2300);
        receiver.powerFactor = 0.8;
        const StandardResults results = ComputeStandard(
            {.supply = 230, .system = SupplySystem::ThreePhase, .receivers = {receiver}});
        const double angles[] = {0, -120, 120};
        for (std::size_t p = 0; p < 3; ++p) {
            const bool drawn = phase == Phase::ABC || static_cast<std::size_t>(phase) == p;
            EXPECT_NEAR(std::abs(results.phaseCurrent[0][p]),
                        drawn ? (phase == Phase::ABC ? 10 / 3.0 : 10) : 0, 1e-12);
            if (drawn) {
                EXPECT_NEAR(
                    std::remainder(Angle(results.phaseCurrent[0][p]) - (angles[p] - phi), 360), 0,
                    1e-9)
                    << "phase "
                    << "ABC"[p];
            }
            // Every phase's voltage stays near its own angle.
            EXPECT_NEAR(std::remainder(Angle(results.pointVoltage[0][p]) - angles[p], 360), 0, 2)
                << "phase "
                << "ABC"[p];
            EXPECT_GT(std::abs(results.pointVoltage[0][p]), 200);
        }
    }
}

TEST(ThreePhase, AThreePhaseReceiverTakesTheLeastOfItsPhasesWhicheverItIs) {
    for (const Phase loaded : {Phase::A, Phase::B, Phase::C}) {
        const StandardResults results =
            ComputeStandard({.supply = 230,
                             .system = SupplySystem::ThreePhase,
                             .receivers = {On(loaded, 9000), On(Phase::ABC, 3000)}});
        const auto& at = results.pointVoltage.back();
        const double least = std::abs(at[static_cast<std::size_t>(loaded)]);
        EXPECT_EQ(results.receiverVoltage.back(), least);
        for (const auto& voltage : at)
            EXPECT_LE(least, std::abs(voltage));
    }
}

TEST(StandardLineOf, TakesTheStatesPhasesAndNeutrals) {
    LineState line = tests::EmptyLine(230, 4, true);
    for (int k = 1; k <= 4; ++k)
        tests::Enter(line, k, {1000, 230, 10, 16, AluminiumResistivity});
    line.Calculation.system = SupplySystem::ThreePhase;
    line.PhaseofSink(4) = Phase::ABC;
    line.NeutralGaugeofLine(2) = 0.75; // thinner than a square millimetre
    const StandardLine standard = StandardLineOf(line);
    ASSERT_EQ(standard.receivers.size(), 4u);
    EXPECT_EQ(standard.receivers[0].phase, Phase::A) << "by its number";
    EXPECT_EQ(standard.receivers[1].phase, Phase::B);
    EXPECT_EQ(standard.receivers[2].phase, Phase::C);
    EXPECT_EQ(standard.receivers[3].phase, Phase::ABC) << "as given";
    EXPECT_EQ(standard.receivers[0].neutralGauge, 16) << "as the phase";
    EXPECT_EQ(standard.receivers[1].neutralGauge, 0.75);

    line.Calculation.system = SupplySystem::SinglePhase;
    EXPECT_EQ(StandardLineOf(line).receivers[3].phase, Phase::A) << "a single-phase line";
}

TEST(ComputeLine, KeepsEveryPhasesVoltageAtEachPoint) {
    LineState line = tests::EmptyLine(230, 3, true);
    for (int k = 1; k <= 3; ++k)
        tests::Enter(line, k, {3000 * k, 230, 25, 16, AluminiumResistivity});
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    ComputeLine(line);
    const StandardResults results = ComputeStandard(StandardLineOf(line));
    for (int k = 1; k <= 3; ++k) {
        for (std::size_t p = 0; p < 3; ++p) {
            EXPECT_EQ(line.PhaseVoltageonPoint[k][p],
                      std::abs(results.pointVoltage[static_cast<std::size_t>(k) - 1][p]));
            EXPECT_EQ(line.PhaseCurrentofLine[k][p],
                      std::abs(results.phaseCurrent[static_cast<std::size_t>(k) - 1][p]));
        }
        EXPECT_EQ(line.VoltageonSink[k], results.receiverVoltage[static_cast<std::size_t>(k) - 1]);
    }
}

// The standard's currents are fixed at U₀, so the drops grow with the
// wire's length whatever the voltage left: past the supply's own they turn
// the phasor over, and its length grows again.
struct PastCase {
    const char* name;
    double length;  // m of copper 1,5 mm² to 4 kW at unity power factor
    double voltage; // V at the receiver
};

class DropsPastTheSupply : public ::testing::TestWithParam<PastCase> {};

TEST_P(DropsPastTheSupply, LeaveAReceiverNoVoltageAndTheCheckSaysSo) {
    const PastCase& row = GetParam();
    LineState line = tests::EmptyLine(230, 1, true);
    tests::Enter(line, 1, {4000, 230, row.length, 1.5, CopperResistivity});
    line.Calculation.method = Method::Standard;
    line.Calculation.reactance = 0;
    RunCalculation(line, ",");
    EXPECT_NEAR(line.VoltageonSink[1], row.voltage, 1e-9);
    EXPECT_NEAR(line.PhaseVoltageonPoint[1][0], row.voltage, 1e-9);
    EXPECT_TRUE(ReceiverTooLow(line, 1, LowestPermittedVoltage(line)));
}

// 2·0,0225·L/1,5·4000/230 V of drop: 208,7 V at 400 m, 443,5 V at 850 m,
// where the phasor is −213,5 V, as long as a passing one.
INSTANTIATE_TEST_SUITE_P(
    Rows, DropsPastTheSupply,
    ::testing::Values(
        PastCase{.name = "StillShort", .length = 400, .voltage = 230 - 0.03 * 400 * 4000 / 230},
        PastCase{.name = "PastItsOwnVoltage", .length = 850, .voltage = 0}),
    ::testing::PrintToStringParamName());

struct PhasorCase {
    const char* name;
    std::size_t phase;
    double real, imaginary; // V, turned by the phase's own angle
    double voltage;         // V
};

class PhaseVoltages : public ::testing::TestWithParam<PhasorCase> {};

TEST_P(PhaseVoltages, AreThePhasorsLengthUpToARightAngleFromTheirPhase) {
    const PhasorCase& row = GetParam();
    const std::complex<double> turned(row.real, row.imaginary);
    const double angle = 2 * std::numbers::pi / 3 * (row.phase == 1 ? -1 : row.phase == 2 ? 1 : 0);
    EXPECT_NEAR(PhaseVoltageOf(row.phase, turned * std::polar(1.0, angle)), row.voltage, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PhaseVoltages,
    ::testing::Values(PhasorCase{"AlongItsPhase", 0, 220, 0, 220},
                      PhasorCase{"JustShortOfARightAngle", 0, 0.5, 200, std::hypot(0.5, 200)},
                      PhasorCase{"JustPastIt", 0, -0.5, 200, 0},
                      PhasorCase{"OnBJustShort", 1, 0.5, -200, std::hypot(0.5, 200)},
                      PhasorCase{"OnBJustPast", 1, -0.5, -200, 0},
                      PhasorCase{"OnCJustShort", 2, 0.5, 200, std::hypot(0.5, 200)},
                      PhasorCase{"OnCJustPast", 2, -0.5, 200, 0},
                      PhasorCase{"TurnedRightOver", 2, -213, 0, 0}),
    ::testing::PrintToStringParamName());

TEST(DropsPastTheSupply, TurnOverOnePhaseAndLeaveTheOthers) {
    LineState line = tests::EmptyLine(230, 2, true);
    tests::Enter(line, 1, {1000, 230, 10, 16, CopperResistivity});
    tests::Enter(line, 2, {4000, 230, 850, 1.5, CopperResistivity});
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    RunCalculation(line, ",");
    EXPECT_EQ(line.PhaseVoltageonPoint[2][1], 0) << "phase B, receiver 2's";
    EXPECT_EQ(line.VoltageonSink[2], 0);
    EXPECT_GT(line.PhaseVoltageonPoint[2][0], 225);
    EXPECT_GT(line.PhaseVoltageonPoint[2][2], 225);
}

} // namespace
} // namespace kvarnelis
