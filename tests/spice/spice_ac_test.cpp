// SPDX-License-Identifier: GPL-3.0-or-later
// The standard method held against ngspice's AC analysis at 50 Hz: the
// phase-to-neutral voltage of every phase at every receiver, as a phasor.
// The program sums the drops along the line; ngspice solves the node
// equations. They agree to 1e-5 of the voltages and drops that meet on the
// way. The allowance is ngspice's own: on these lines its AC solution
// strays from the exact one by up to 2.5e-6 of the drops met (random line
// 107 of the seed below), where an independent evaluation of the same
// netlist, walking its tree of resistors from the sources, agrees with the
// program to 1e-15, and a 50-digit evaluation of the sums to 1e-16 (lines 0
// and 64). 1e-5 of a few hundred volts is still below the hundredth the
// listing shows; a neutral or a reactance left out misses by far more.

#include "core/wire.h"
#include "tests/spice/spice_ac.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvarnelis::spice {
namespace {

constexpr double Agreement = 1e-5; // of the voltages and drops met on the way

void ExpectAgreement(const std::vector<AcLine>& lines) {
    std::vector<std::pair<AcLine, std::string>> named;
    for (std::size_t n = 0; n < lines.size(); ++n)
        named.push_back({lines[n], "l" + std::to_string(n) + "x"});
    std::string failure;
    const auto solution = SolveAc(AcCircuit(named), failure);
    ASSERT_TRUE(solution) << failure;
    for (const auto& [test, prefix] : named) {
        const StandardResults results = ComputeStandard(test.line);
        const int phases = test.line.system == SupplySystem::ThreePhase ? 3 : 1;
        for (int p = 0; p < phases; ++p) {
            double scale = test.line.supply;
            for (std::size_t k = 0; k < test.line.receivers.size(); ++k) {
                const StandardReceiver& r = test.line.receivers[k];
                const double rho = ServiceResistivity(r.resistivity);
                const double x = test.line.reactance * r.length / 1000;
                scale += std::abs(std::complex(rho * r.length / r.gauge, x)) *
                             std::abs(results.phaseCurrent[k][static_cast<std::size_t>(p)]) +
                         std::abs(std::complex(rho * r.length / r.neutralGauge, x)) *
                             std::abs(results.neutralCurrent[k]);
                const std::complex<double> program =
                    results.pointVoltage[k][static_cast<std::size_t>(p)];
                const std::complex<double> circuit = AcVoltage(*solution, prefix, p, k);
                ASSERT_LE(std::abs(program - circuit), Agreement * scale)
                    << "phase "
                    << "ABC"[p] << ", receiver " << k + 1 << ": program " << program << ", ngspice "
                    << circuit << "\n"
                    << Describe(test);
            }
        }
    }
}

TEST(AgainstNgspiceAc, TheWorkedCases) {
    const StandardReceiver copper{.power = 16 * 230,
                                  .powerFactor = 0.8,
                                  .length = 30,
                                  .gauge = 2.5,
                                  .neutralGauge = 2.5,
                                  .resistivity = 0.0175};
    StandardReceiver thinNeutral = copper;
    thinNeutral.neutralGauge = 1.5;
    std::vector<AcLine> lines{
        {"single-phase, cos φ 0,8, x 0,08", {.supply = 230, .receivers = {copper}}},
        {"single-phase, thin neutral, no reactance",
         {.supply = 230, .reactance = 0, .receivers = {thinNeutral, copper}}},
    };
    AcLine unbalanced{
        "three-phase, every phase kind",
        {.supply = 230, .system = SupplySystem::ThreePhase, .reactance = 0.3, .receivers = {}}};
    for (const Phase phase : {Phase::A, Phase::B, Phase::C, Phase::ABC, Phase::B}) {
        StandardReceiver r = thinNeutral;
        r.phase = phase;
        unbalanced.line.receivers.push_back(r);
    }
    lines.push_back(unbalanced);
    ExpectAgreement(lines);
}

TEST(AgainstNgspiceAc, TwoHundredRandomLines) {
    std::mt19937_64 random(20261217);
    std::vector<AcLine> lines;
    for (int n = 0; n < 200; ++n)
        lines.push_back(RandomAcLine(random, "random line " + std::to_string(n)));
    ExpectAgreement(lines);
}

} // namespace
} // namespace kvarnelis::spice
