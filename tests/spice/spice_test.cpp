// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation held against ngspice, a circuit simulator written apart
// from this program: every line a user can enter is a resistive ladder, which
// ngspice solves exactly in a DC operating point. Section currents and
// receiver voltages agree to 1e-9, relative, and the result listing to the
// hundredth it shows.
//
// One allowance: the forward walk takes V(i) = V(i-1) - I(i)·R(i), and where
// a section takes nearly all the voltage before it, that subtraction loses
// digits in proportion to V(i-1)/V(i). A line that falls from 150 V to
// nanovolts thus differs by about 1e-9 on values the listing shows as 0.00.
// Each value may differ by that much more, and no more.
//
// And one for ngspice: it solves the node equations in doubles, and where a
// section of a micro-ohm (10^6 S) meets a receiver of 2 kOhm (5e-4 S) at one
// node, the smaller conductance is lost in the larger's rounding by about
// eps times their ratio. The input domain allows both; such a line may
// differ by that much more too.

#include "tests/spice/spice_line.h"

#include "core/commands.h"
#include "core/number_text.h"
#include "core/wire_tables.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace kvarnelis::spice {
namespace {

constexpr double Agreement = 1e-9; // relative

double Relative(double program, double circuit) {
    return std::abs(program - circuit) / std::max(std::abs(program), std::abs(circuit));
}

// Whether value lies within Agreement of a point halfway between two
// hundredths, where its two-decimal text may honestly go either way.
bool NearRoundingBoundary(double value) {
    const double hundredths = std::abs(value) * 100;
    return std::abs(hundredths - (std::floor(hundredths) + 0.5)) / 100 <=
           Agreement * std::abs(value);
}

constexpr double RoundingError = 0x1p-52;

// What ngspice's node equations may lose on this line: a few rounding errors,
// each grown by the ratio of the largest to the smallest conductance that
// meet at a node, summed over the nodes.
double NodeAllowance(const TestLine& line) {
    const LineState& state = line.state;
    double growth = 0;
    for (int j = 1; j <= state.NumberofSink; ++j) {
        double largest = 1 / SectionResistance(state, j);
        double smallest = largest;
        const double receiver = 1 / ReceiverResistance(state, j);
        largest = std::max(largest, receiver);
        smallest = std::min(smallest, receiver);
        if (j < state.NumberofSink) {
            const double next = 1 / SectionResistance(state, j + 1);
            largest = std::max(largest, next);
            smallest = std::min(smallest, next);
        }
        growth += largest / smallest;
    }
    return 4 * RoundingError * growth;
}

// The relative difference the forward walk's subtractions may add at each
// receiver: a few rounding errors, each grown by V(j-1)/V(j), summed from the
// supply on.
std::vector<double> CancellationAllowance(const Solution& solution, const TestLine& line,
                                          const std::string& prefix) {
    std::vector<double> allowance(static_cast<std::size_t>(line.state.NumberofSink) + 1, 0.0);
    double before = line.state.VoltageofLine;
    double growth = 0;
    for (int i = 1; i <= line.state.NumberofSink; ++i) {
        const double voltage = ReceiverVoltage(solution, prefix, i);
        growth += before / voltage;
        allowance[static_cast<std::size_t>(i)] = 8 * RoundingError * growth;
        before = voltage;
    }
    return allowance;
}

// Two texts of Fixed2 that differ by one in their last place.
bool OneHundredthApart(const std::string& a, const std::string& b) {
    return std::abs(std::strtod(a.c_str(), nullptr) - std::strtod(b.c_str(), nullptr)) < 0.0101;
}

// The largest relative differences seen: of all values, and of those given
// no allowance beyond a thousandth of the agreement.
struct Worst {
    double all = 0;
    double plain = 0;
};

// The ways the program's results for the line differ from ngspice's.
std::string Differences(const TestLine& line, const Solution& solution, const std::string& prefix,
                        Worst& worst) {
    LineState state = line.state;
    const Outcome outcome = RunCalculation(state, ",");
    if (!ResultsCurrent(state))
        return "the program refused the line: " + outcome.message.value_or("") + "\n";

    std::ostringstream differences;
    std::istringstream listing(outcome.resultListing.value_or(""));
    std::string listed;
    for (int skip = 0; skip < 3; ++skip)
        std::getline(listing, listed); // the header
    const auto compareText = [&](const std::string& what, double circuit, const std::string& text) {
        const std::string expected = Fixed2(circuit);
        if (text.find(" " + expected) == std::string::npos &&
            text.find("- " + expected) == std::string::npos) {
            const std::size_t at = text.find_last_of("=-") + 2;
            const std::string shown = text.substr(at, text.size() - at - 2);
            if (!(NearRoundingBoundary(circuit) && OneHundredthApart(shown, expected)))
                differences << what << ": listed \"" << text << "\", ngspice " << expected << "\n";
        }
    };
    const std::vector<double> currents = SectionCurrents(solution, line, prefix);
    const std::vector<double> cancellation = CancellationAllowance(solution, line, prefix);
    const double reference = NodeAllowance(line);
    for (int i = 1; i <= state.NumberofSink; ++i) {
        const double voltage = ReceiverVoltage(solution, prefix, i);
        const double current = currents[static_cast<std::size_t>(i)];
        // A current divides the voltage before its section.
        const double inherited = cancellation[static_cast<std::size_t>(i) - 1];
        for (const auto& [what, program, circuit, allowance] :
             {std::tuple{"voltage at receiver", state.VoltageonSink[i], voltage,
                         cancellation[static_cast<std::size_t>(i)] + reference},
              std::tuple{"current in section", state.CurrentofLine[i], current,
                         inherited + reference}}) {
            const double relative = Relative(program, circuit);
            const double difference = std::isnan(relative) ? 1.0 : relative;
            worst.all = std::max(worst.all, difference);
            if (allowance < 1e-12)
                worst.plain = std::max(worst.plain, difference);
            if (!(difference <= Agreement + allowance)) {
                differences << what << " " << i << ": program " << Exact17(program) << ", ngspice "
                            << Exact17(circuit) << ", relative " << difference << " (allowed "
                            << Agreement + allowance << ")\n";
            }
        }
    }
    std::getline(listing, listed);
    compareText("total current", currents[1], listed);
    for (int i = 1; i <= state.NumberofSink && std::getline(listing, listed); ++i)
        compareText("listed voltage " + std::to_string(i), ReceiverVoltage(solution, prefix, i),
                    listed);
    return differences.str();
}

// Solves the lines in one run of ngspice and holds the program to it.
Worst CheckLines(const std::vector<TestLine>& lines, const std::string& seed) {
    std::vector<std::string> netlists;
    for (std::size_t k = 0; k < lines.size(); ++k)
        netlists.push_back(Netlist(lines[k], "l" + std::to_string(k)));
    std::string failure;
    const auto solution = Solve(Circuit(netlists), failure);
    if (!solution) {
        ADD_FAILURE() << failure;
        return {1, 1};
    }
    Worst worst;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string differences =
            Differences(lines[k], *solution, "l" + std::to_string(k), worst);
        if (!differences.empty()) {
            ADD_FAILURE() << "seed " << seed << ", " << Describe(lines[k]) << differences
                          << "netlist, for ngspice -b:\n"
                          << Circuit({Netlist(lines[k], "")});
        }
    }
    return worst;
}

std::vector<TestLine> RandomLines(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::vector<TestLine> lines;
    for (int k = 0; k < count; ++k)
        lines.push_back(RandomLine(random, "random line " + std::to_string(k + 1)));
    return lines;
}

// N elements all alike.
TestLine Uniform(const char* name, int supply, int receivers, bool doubleLength, Element element) {
    TestLine line{name, tests::EmptyLine(supply, receivers, doubleLength)};
    for (int i = 1; i <= receivers; ++i)
        tests::Enter(line.state, i, element);
    return line;
}

TEST(AgainstNgspice, TheWorkedExamplesAndTheEdgesOfTheDomain) {
    const std::vector<TestLine> lines{
        {"one element, 110 V", tests::OneElementLine()},
        {"two elements, 110 V", tests::TwoElementLine()},
        {"three elements, 110 V", tests::ThreeElementLine()},
        {"copper overload, 22 V", tests::CopperOverloadLine()},
        Uniform("smallest of everything", 1, 1, false, {1, 1, 0.1, 50, 0.0001}),
        Uniform("largest of everything", 1000, 1, true, {20000, 1000, 1000, 0.1, 100}),
        Uniform("fifty long thin copper sections", 1000, 50, true,
                {20000, 1000, 1000, 0.1, CopperResistivity}),
        Uniform("fifty longest thinnest sections of the highest resistivity", 1000, 50, true,
                {20000, 1000, 1000, 0.1, 100}),
        Uniform("fifty shortest thickest sections, smallest receivers", 1, 50, false,
                {20000, 1, 0.1, 50, 0.0001}),
        Uniform("fifty smallest powers", 1000, 50, true, {1, 1000, 0.1, 0.1, AluminiumResistivity}),
    };
    CheckLines(lines, "none, fixed lines");
}

TEST(AgainstNgspice, TwoHundredRandomLines) {
    constexpr std::uint64_t seed = 20261216;
    CheckLines(RandomLines(seed, 200), std::to_string(seed));
}

// The long run: KVARNELIS_SPICE_LINES random lines, in batches of 500, from
// KVARNELIS_SPICE_SEED or a fixed first seed; it reports the largest
// relative difference seen.
TEST(AgainstNgspiceLong, ManyRandomLines) {
    const char* requested = std::getenv("KVARNELIS_SPICE_LINES");
    if (!requested)
        GTEST_SKIP() << "set KVARNELIS_SPICE_LINES to run";
    const int total = std::atoi(requested);
    const char* first = std::getenv("KVARNELIS_SPICE_SEED");
    std::uint64_t seed = first ? std::strtoull(first, nullptr, 10) : 1;
    Worst worst;
    int done = 0;
    for (; done < total && !::testing::Test::HasFailure(); ++seed) {
        const int batch = std::min(500, total - done);
        const Worst batchWorst = CheckLines(RandomLines(seed, batch), std::to_string(seed));
        worst.all = std::max(worst.all, batchWorst.all);
        worst.plain = std::max(worst.plain, batchWorst.plain);
        done += batch;
    }
    std::cout << done << " lines; largest relative difference " << worst.all
              << ", and where no subtraction loses digits " << worst.plain << "\n";
}

} // namespace
} // namespace kvarnelis::spice
