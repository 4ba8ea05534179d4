// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A line of the standard method as an AC circuit for ngspice: each conductor
// of each section a resistor and an inductor, the neutral included, each
// receiver a current source of its phasor between its phase and the neutral,
// the supply three sources of U₀ at 0°, −120° and +120°.

#include "core/standard_method.h"
#include "tests/spice/spice_line.h"

#include <complex>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace kvarnelis::spice {

struct AcLine {
    std::string name;
    StandardLine line;
};

// A random line over the window's ranges: single- or three-phase, every
// phase kind, power factors, neutrals thinner than their phase, reactance on
// and off.
AcLine RandomAcLine(std::mt19937_64& random, const std::string& name);

std::string Describe(const AcLine& line);

// The line's netlist, its names beginning with prefix.
std::string AcNetlist(const AcLine& line, const std::string& prefix);

// A circuit of the netlists, solved at 50 Hz, printing every node's phasor.
std::string AcCircuit(const std::vector<std::pair<AcLine, std::string>>& lines);

// What ngspice printed of an AC analysis: each node's phasor, V.
using AcSolution = std::map<std::string, std::complex<double>>;
std::optional<AcSolution> SolveAc(const std::string& circuit, std::string& failure);

// The phase-to-neutral voltage ngspice found on phase p (0, 1, 2 for A, B, C)
// at receiver k (from 0).
std::complex<double> AcVoltage(const AcSolution& solution, const std::string& prefix, int p,
                               std::size_t k);

} // namespace kvarnelis::spice
