// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/spice/spice_line.h"

#include "core/entry_ranges.h"
#include "core/wire_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace kvarnelis::spice {

// Draws random lines, writes each as a ladder of resistors, runs ngspice on them and reads the
// printed values back. RandomLine feeds Netlist, Circuit joins the netlists, Solve runs them
// through RunNgspice, and ReceiverVoltage and SectionCurrents read the solution. Netlist and
// ReceiverVoltage build the same node names, the prefix, "n" and the point's number, so they must
// change together. Numbers pass through Exact17, whose text reads back as the very same double, so
// ngspice starts from the program's own values.
std::string Exact17(double value) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that restores the value, with a point
    // whatever the locale. It writes no terminating zero, so the string ends at written.ptr.
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, written.ptr);
}

namespace {

// A value of the field's range at its decimals, spread evenly over the
// range's orders of magnitude, as a field would hold it once typed.
double FieldValue(std::mt19937_64& random, RealRange range) {
    // Logarithms need a range whose minimum is above zero.
    std::uniform_real_distribution<double> exponent(std::log10(range.minimum),
                                                    std::log10(range.maximum));
    const double value = std::pow(10.0, exponent(random));
    char text[64];
    // Going through text gives the double nearest to the typed decimal: 12.34 at one decimal
    // becomes "12.3" and then 12.3. The clamp below catches a value rounded past an end.
    std::snprintf(text, sizeof text, "%.*f", range.decimals, value);
    return std::clamp(std::strtod(text, nullptr), range.minimum, range.maximum);
}

int WholeValue(std::mt19937_64& random, IntegerRange range) {
    // Half the time spread over the orders of magnitude, half evenly.
    if (random() % 2) {
        // An exponent of 2.345 gives 221.3 and so 221. Over 1 to 10000 half of these draws lie
        // below about 100, which an even draw would seldom reach.
        std::uniform_real_distribution<double> exponent(std::log10(range.minimum),
                                                        std::log10(range.maximum));
        return std::clamp(static_cast<int>(std::lround(std::pow(10.0, exponent(random)))),
                          range.minimum, range.maximum);
    }
    return std::uniform_int_distribution<int>(range.minimum, range.maximum)(random);
}

} // namespace

// Elements count from 1 to NumberofSink. The order of the draws fixes which lines a seed gives, so
// a new draw in the middle changes all that follow.
TestLine RandomLine(std::mt19937_64& random, const std::string& name) {
    TestLine line{name, {}};
    LineState& state = line.state;
    state.VoltageofLine = WholeValue(random, SupplyRange);
    state.NumberofSink = std::uniform_int_distribution<int>(1, MaxElements)(random);
    // The value is the factor by which SectionResistance multiplies the length, 2 with the double
    // length on and 1 with it off.
    state.DoubleLength = random() % 2 ? 2 : 1;
    for (int i = 1; i <= state.NumberofSink; ++i) {
        state.PowerofSink(i) = WholeValue(random, PowerRange);
        state.VoltageofSink(i) = WholeValue(random, SinkVoltageRange);
        state.LengthofLine(i) = FieldValue(random, LengthRange);
        state.GaugeofLine(i) = GaugeList[random() % GaugeList.size()].value;
        switch (random() % 3) {
        case 0:
            state.ResistivityofLine(i) = CopperResistivity;
            break;
        case 1:
            state.ResistivityofLine(i) = AluminiumResistivity;
            break;
        default:
            state.ResistivityofLine(i) = FieldValue(random, ResistivityRange);
            break;
        }
        // Each element counts as entered, and DataEntered is set after the loop, so the state is
        // that of a line filled in completely.
        state.EnteredElement[i] = true;
    }
    state.DataEntered = true;
    return line;
}

std::string Describe(const TestLine& line) {
    const LineState& state = line.state;
    std::ostringstream text;
    text << line.name << ": supply " << state.VoltageofLine << " V, N " << state.NumberofSink
         << ", double length " << (state.DoubleLength == 2 ? "on" : "off") << "\n";
    for (int i = 1; i <= state.NumberofSink; ++i) {
        text << "  element " << i << ": " << state.PowerofSink(i) << " VA, "
             << state.VoltageofSink(i) << " V, " << Exact17(state.LengthofLine(i)) << " m, "
             << Exact17(state.GaugeofLine(i)) << " mm², " << Exact17(state.ResistivityofLine(i))
             << " Ohm·mm²/m\n";
    }
    return text.str();
}

// With the factor 2, a resistivity of 0.0175, 30 m and 2.5 mm² this is 2 · 0.0175 · 30 / 2.5 =
// 0.42 Ohm. The resistivity is taken as stored, with no correction for temperature.
double SectionResistance(const LineState& line, int i) {
    return line.DoubleLength * line.ResistivityofLine(i) * line.LengthofLine(i) /
           line.GaugeofLine(i);
}

// A receiver is a fixed resistance found from its rated values: 220 V and 100 VA give 484 Ohm. The
// cast comes first so that the square and the division are done in double. The power must not be
// zero.
double ReceiverResistance(const LineState& line, int i) {
    return static_cast<double>(line.VoltageofSink(i)) * line.VoltageofSink(i) / line.PowerofSink(i);
}

// Section i joins point i - 1 to point i, and receiver i joins point i to ground. The return
// conductor has no nodes of its own; the length factor in SectionResistance accounts for it.
std::string Netlist(const TestLine& line, const std::string& prefix) {
    const LineState& state = line.state;
    std::ostringstream net;
    net << "* " << line.name << "\n";
    net << "v" << prefix << "s " << prefix << "n0 0 dc " << state.VoltageofLine << "\n";
    for (int i = 1; i <= state.NumberofSink; ++i) {
        const std::string previous = prefix + "n" + std::to_string(i - 1);
        const std::string node = prefix + "n" + std::to_string(i);
        net << "r" << prefix << "l" << i << " " << previous << " " << node << " "
            << Exact17(SectionResistance(state, i)) << "\n";
        net << "r" << prefix << "r" << i << " " << node << " 0 "
            << Exact17(ReceiverResistance(state, i)) << "\n";
    }
    return net.str();
}

// The netlists meet only at ground, so one run solves them all without one affecting another,
// provided their prefixes differ. The opening line is the title SPICE expects.
std::string Circuit(const std::vector<std::string>& netlists) {
    std::string circuit = "* Kvarnelis lines as resistive ladders\n";
    for (const std::string& netlist : netlists)
        circuit += netlist;
    // Without "quit 0" ngspice -b ends with status 1 even when all went well.
    circuit += ".control\nset numdgt=15\nop\nprint all\nquit 0\n.endc\n.end\n";
    return circuit;
}

std::optional<std::string> RunNgspice(const std::string& circuit, std::string& failure) {
    if (std::system("command -v ngspice >/dev/null 2>&1") != 0) {
        failure = "ngspice was not found on PATH: install Debian's ngspice (the test command does)";
        return std::nullopt;
    }
    // mkdtemp writes the folder's name over the X's, so this has to be a writable array.
    char folder[] = "/tmp/kvarnelis-spice-XXXXXX";
    if (!mkdtemp(folder)) {
        failure = "no temporary folder for ngspice";
        return std::nullopt;
    }
    const std::string input = std::string(folder) + "/lines.cir";
    const std::string output = std::string(folder) + "/lines.out";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ngspice opens it.
    std::ofstream(input) << circuit;
    // Error output goes into the same file, so the failure text below can show what ngspice
    // complained of.
    const std::string command =
        "cd " + std::string(folder) + " && ngspice -b lines.cir > lines.out 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(output);
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The output has been read by now. Both files must go before rmdir, which removes only an
    // empty folder, and the status is checked afterwards so that a failed run is cleaned up too.
    std::remove(input.c_str());
    std::remove(output.c_str());
    rmdir(folder);
    if (status != 0) {
        // The number is what std::system returned, not the bare exit code: on Linux an exit with 1
        // shows as 256.
        failure = "ngspice failed (status " + std::to_string(status) + "):\n" + printed;
        return std::nullopt;
    }
    return printed;
}

std::optional<Solution> Solve(const std::string& circuit, std::string& failure) {
    const auto printed = RunNgspice(circuit, failure);
    if (!printed)
        return std::nullopt;
    Solution solution;
    std::istringstream lines(*printed);
    for (std::string text; std::getline(lines, text);) {
        std::istringstream words(text);
        std::string name, equals;
        double value = 0;
        // Only "name = number" is kept, which covers node voltages as well as the source currents
        // printed under "#branch" names.
        if (words >> name >> equals >> value && equals == "=")
            solution[name] = value;
    }
    if (solution.empty()) {
        failure = "ngspice printed no values:\n" + *printed;
        return std::nullopt;
    }
    return solution;
}

double ReceiverVoltage(const Solution& solution, const std::string& prefix, int i) {
    const auto found = solution.find(prefix + "n" + std::to_string(i));
    // NaN for a missing node spreads through later sums and fails comparisons, so the gap can't
    // pass for 0 V.
    return found == solution.end() ? NAN : found->second;
}

std::vector<double> SectionCurrents(const Solution& solution, const TestLine& line,
                                    const std::string& prefix) {
    const int count = line.state.NumberofSink;
    // Entry i belongs to section i. Entry 0 is unused, and the extra one past the last section
    // stays 0 to start the sum.
    std::vector<double> currents(static_cast<std::size_t>(count) + 2, 0.0);
    // Going back from the end, each section carries its own receiver's current and that of the
    // section after it: receivers drawing 1 A and 2 A give 2 A in section 2 and 3 A in section 1.
    for (int i = count; i >= 1; --i) {
        currents[static_cast<std::size_t>(i)] =
            currents[static_cast<std::size_t>(i) + 1] +
            ReceiverVoltage(solution, prefix, i) / ReceiverResistance(line.state, i);
    }
    return currents;
}

} // namespace kvarnelis::spice
