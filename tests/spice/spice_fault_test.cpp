// SPDX-License-Identifier: GPL-3.0-or-later
// The protection's fault loops held against ngspice: a fault from phase to
// neutral at a receiver, as a circuit of the line's conductors at their
// service temperature and the loop before the line, driven by c·U₀. The
// short's current must be the program's Iк. The circuit is linear and its
// operating point printed to 15 digits; what ngspice adds is its GMIN, a
// conductance of 1e-12 S from every node to ground, which leaks at most
// GMIN·c·U₀ a node past the short. So the allowance is 1e-12 of the current
// and that leak of every node (a loop of 0,1 mm² wires carries a few mA);
// a conductor or the loop before left out misses by far more.

#include "core/protection.h"

#include "core/commands.h"
#include "core/line_check.h"
#include "core/standard_method.h"
#include "core/wire.h"
#include "core/wire_tables.h"
#include "tests/spice/spice_line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvarnelis::spice {
namespace {

constexpr double Agreement = 1e-12; // of the current
constexpr double SpiceGmin = 1e-12; // S, ngspice's default

// A fault at receiver k of the line: the source and Zвн between ground and
// the phase's start, the phase and the neutral of sections 1..k, and a
// zero-volt source as the short, which ngspice gives the current of.
std::string FaultNetlist(const LineState& line, int k, const std::string& prefix) {
    const Protection& protection = line.Calculation.protection;
    const auto node = [&prefix](const char* conductor, int i) {
        return i == 0 && conductor[0] == 'n' ? std::string("0")
                                             : prefix + conductor + std::to_string(i);
    };
    // A loop before the line of 0 Ohm, or not known, is a wire.
    const double before = protection.sourceLoop.value_or(0); // Ohm
    const std::string source = before > 0 ? prefix + "s" : node("p", 0);
    std::string netlist = "v" + prefix + " " + source + " 0 dc " +
                          Exact17(LoopVoltageFactor(protection) * line.VoltageofLine) + "\n";
    if (before > 0)
        netlist += "r" + prefix + "z " + source + " " + node("p", 0) + " " + Exact17(before) + "\n";
    for (int i = 1; i <= k; ++i) {
        const double rho = ServiceResistivity(line.ResistivityofLine(i));
        const double length = line.LengthofLine(i);
        netlist += "r" + prefix + "p" + std::to_string(i) + " " + node("p", i - 1) + " " +
                   node("p", i) + " " + Exact17(rho * length / line.GaugeofLine(i)) + "\n";
        netlist += "r" + prefix + "n" + std::to_string(i) + " " + node("n", i - 1) + " " +
                   node("n", i) + " " + Exact17(rho * length / NeutralGauge(line, i)) + "\n";
    }
    netlist += "v" + prefix + "k " + node("p", k) + " " + node("n", k) + " dc 0\n";
    return netlist;
}

// A line of the window's domain, with neutrals of any listed cross-section
// or as the phase's, behind a random device with Zвн known or not.
TestLine RandomProtectedLine(std::mt19937_64& random, const std::string& name) {
    TestLine test = RandomLine(random, name);
    LineState& line = test.state;
    for (int i = 1; i <= line.NumberofSink; ++i)
        line.NeutralGaugeofLine(i) =
            random() % 2 ? 0 : GaugeList[random() % GaugeList.size()].value;
    Protection& protection = line.Calculation.protection;
    protection.device = static_cast<ProtectionDevice>(1 + random() % 4);
    const auto currents = RatedCurrents(protection.device);
    protection.ratedCurrent = currents[random() % currents.size()];
    if (random() % 2)
        protection.sourceLoop = static_cast<double>(random() % 10001) / 1000;
    return test;
}

TEST(AgainstNgspiceFault, OneHundredRandomLines) {
    std::mt19937_64 random(31);
    std::vector<std::string> netlists;
    struct Fault {
        TestLine line;
        int k;
        std::string prefix;
    };
    std::vector<Fault> faults;
    for (int n = 0; n < 100; ++n) {
        TestLine line = RandomProtectedLine(random, "random line " + std::to_string(n));
        RunCalculation(line.state, ".");
        // The first receiver, the last and one between.
        const int count = line.state.NumberofSink;
        for (const int k :
             {1, 1 + static_cast<int>(random() % static_cast<unsigned>(count)), count}) {
            const std::string prefix = "f" + std::to_string(faults.size()) + "x";
            netlists.push_back(FaultNetlist(line.state, k, prefix));
            faults.push_back({line, k, prefix});
        }
    }
    std::string failure;
    const auto solution = Solve(Circuit(netlists), failure);
    ASSERT_TRUE(solution) << failure;
    for (const Fault& fault : faults) {
        const auto found = solution->find("v" + fault.prefix + "k#branch");
        ASSERT_NE(found, solution->end()) << fault.prefix;
        const double program = fault.line.state.FaultCurrentofSink[fault.k];
        const Protection& protection = fault.line.state.Calculation.protection;
        const double leak = SpiceGmin * LoopVoltageFactor(protection) *
                            fault.line.state.VoltageofLine * (2 * fault.k + 2); // A
        ASSERT_NEAR(found->second, program, Agreement * program + leak)
            << "receiver " << fault.k << ", Zвн "
            << (protection.sourceLoop ? Exact17(*protection.sourceLoop) : "не известно") << "\n"
            << Describe(fault.line);
    }
}

} // namespace
} // namespace kvarnelis::spice
