// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A line as a circuit for ngspice, and what ngspice says of it.

#include "core/line_state.h"

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kvarnelis::spice {

// A line the window could hold: every value in its field's range and to its
// field's decimals.
struct TestLine {
    std::string name; // how a failure names it
    LineState state;  // the line as entered, nothing calculated
};

// A random line over the whole input domain.
TestLine RandomLine(std::mt19937_64& random, const std::string& name);

// The line's values in words, to enter again by hand.
std::string Describe(const TestLine& line);

// The resistance of element i's section, ρ·l/S for each conductor counted,
// and of its receiver, which takes its rated power P at its rated voltage U.
double SectionResistance(const LineState& line, int i);
double ReceiverResistance(const LineState& line, int i);

// The line as a resistive ladder: its supply, and for every element the
// section's resistance and the receiver's. Node and part names begin with
// prefix, so that many lines share one circuit.
std::string Netlist(const TestLine& line, const std::string& prefix);

// A circuit of the given netlists, solved in one DC operating point, its
// values printed to 15 digits.
std::string Circuit(const std::vector<std::string>& netlists);

// What ngspice printed: each vector's name and value.
using Solution = std::map<std::string, double>;

// Runs "ngspice -b" on the circuit in a temporary folder; what it printed,
// or nothing with why in failure.
std::optional<std::string> RunNgspice(const std::string& circuit, std::string& failure);

// The same, read as the DC solution: each vector's name and value.
std::optional<Solution> Solve(const std::string& circuit, std::string& failure);

// Every digit a double needs to read back as itself.
std::string Exact17(double value);

// The voltage ngspice found at receiver i.
double ReceiverVoltage(const Solution& solution, const std::string& prefix, int i);

// The current in section i of ngspice's operating point: the sum of the
// receiver currents beyond it, Vj/Rj. Taken from the node voltages, it keeps
// their accuracy; the current of a zero-volt source in series does not, where
// sections of tens of siemens meet receivers of a microsiemens.
std::vector<double> SectionCurrents(const Solution& solution, const TestLine& line,
                                    const std::string& prefix);

} // namespace kvarnelis::spice
