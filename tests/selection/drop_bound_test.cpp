// SPDX-License-Identifier: GPL-3.0-or-later
// The drop bound held against every choice of small random lines: no
// choice whose receiver keeps its voltage is ever bounded above its
// volume, from the supply or from any node on its way, even where a
// neutral's drop raises the voltage. A choice of wire so thin that it turns
// the voltage over does not pass, however long the phasor it leaves.

#include "selection/drop_bound.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/trials.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>

namespace kvarnelis {
namespace {

using tests::PrintTo;

constexpr int Sections = 6;
constexpr double Sizes[] = {0.5, 1.5, 4, 10};

struct Line {
    std::vector<DropSection> sections;
    std::complex<double> supply;
    double limit = 0; // V
};

Line RandomLine(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const auto phasor = [&](double size, double from, double to) {
        return std::polar(size, from + (to - from) * unit(random));
    };
    Line line;
    line.supply = phasor(230, -2.1, 2.1);
    line.limit = 230 * (0.85 + 0.1 * unit(random));
    const bool wide = random() % 3 == 0;       // drops turned far from the supply
    const bool overturned = random() % 4 == 0; // a thin wire may turn the voltage over
    for (int m = 0; m < Sections; ++m) {
        DropSection section{.wireLength = 5 + 40 * unit(random), .gauges = {}, .drops = {}};
        // A draw left unused, so that each seed keeps the line it was chosen for.
        random.discard(m == Sections - 1 ? 0 : 1);
        // A drop of R/S along the current, a reactance's part alike for
        // every size, and sometimes a neutral's that raises the voltage.
        const bool raising = random() % 5 == 0; // as a neutral's drop can
        const std::complex<double> current =
            (raising ? phasor(0.5, 2.2, 4.1) : phasor(1, -0.8, wide ? 2.5 : 0.2)) * line.supply /
            230.0;
        const std::complex<double> fixed = phasor(0.3 * unit(random), -3.1, 3.1);
        const double resistance = (overturned ? 120 : 8) * unit(random);
        for (const double s : Sizes) {
            section.gauges.push_back(s);
            section.drops.push_back(resistance / s * current + fixed);
        }
        line.sections.push_back(section);
    }
    return line;
}

// A line at one of the bound's edges, by its seed: drops along the supply
// or turned far from it, of wires from barely to very resistive, a
// reactance's part from none to large, and a limit from loose to tight.
Line EdgeLine(unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto phasor = [&](double size, double from, double to) {
        return std::polar(size, from + (to - from) * unit(random));
    };
    const double resistances[] = {0.5, 3, 30, 150}; // Ohm·mm² per A·V, at most
    const double reactances[] = {0, 0.3, 3};        // V
    const double turns[] = {0.2, 1.0, 1.5};         // rad, at most
    const double scale = resistances[random() % 4];
    const double reactance = reactances[random() % 3];
    const double turn = turns[random() % 3];
    const bool raising = random() % 3 == 0;
    Line line;
    line.supply = phasor(230, -2.1, 2.1);
    line.limit = 230 * (0.80 + 0.18 * unit(random));
    for (int m = 0; m < Sections; ++m) {
        DropSection section{.wireLength = 5 + 40 * unit(random), .gauges = {}, .drops = {}};
        // A draw left unused, so that each seed keeps the line it was chosen for.
        random.discard(m == Sections - 1 ? 0 : 1);
        const std::complex<double> current =
            (raising && random() % 4 == 0 ? phasor(0.5, 2.2, 4.1) : phasor(1, -turn, turn)) *
            line.supply / 230.0;
        const std::complex<double> fixed = phasor(reactance * unit(random), -3.1, 3.1);
        const double resistance = scale * unit(random);
        for (const double s : Sizes) {
            section.gauges.push_back(s);
            section.drops.push_back(resistance / s * current + fixed);
        }
        line.sections.push_back(section);
    }
    return line;
}

// Every choice of the line: whether each passing one is bounded at most at
// its volume, from the supply and from every node on its way. Counts the
// passing choices, and those long enough that fail for being turned over.
::testing::AssertionResult HoldsForEveryChoice(const Line& line, int& checked, int& overturned) {
    const DropBound bound(line.sections, line.supply, line.limit, 256);
    std::vector<int> sizes(Sections, 0);
    while (true) {
        std::vector<std::complex<double>> voltage{line.supply}; // on the way
        double volume = 0;
        for (int m = 0; m < Sections; ++m) {
            const DropSection& section = line.sections[static_cast<std::size_t>(m)];
            voltage.push_back(voltage.back() - section.drops[static_cast<std::size_t>(sizes[m])]);
            volume += section.wireLength * section.gauges[static_cast<std::size_t>(sizes[m])];
        }
        const bool longEnough = std::abs(voltage.back()) >= line.limit;
        const bool turnedOver = (voltage.back() * std::conj(line.supply)).real() <= 0;
        overturned += longEnough && turnedOver ? 1 : 0;
        if (longEnough && !turnedOver) {
            ++checked;
            double head = 0;
            for (int j = 1; j <= Sections + 1; ++j) {
                const double least = bound.Least(j, voltage[static_cast<std::size_t>(j - 1)]);
                if (head + least > volume * (1 + 1e-12))
                    return ::testing::AssertionFailure()
                           << "bounded at " << head + least << " above its volume " << volume
                           << " from node " << j - 1;
                if (j <= Sections)
                    head += line.sections[static_cast<std::size_t>(j - 1)].wireLength *
                            line.sections[static_cast<std::size_t>(j - 1)]
                                .gauges[static_cast<std::size_t>(sizes[j - 1])];
            }
        }
        int m = 0;
        while (m < Sections &&
               sizes[m] + 1 ==
                   static_cast<int>(line.sections[static_cast<std::size_t>(m)].gauges.size()))
            sizes[m++] = 0;
        if (m == Sections)
            return ::testing::AssertionSuccess();
        ++sizes[m];
    }
}

TEST(DropBound, NeverBoundsAPassingChoiceAboveItsVolume) {
    std::mt19937_64 random(20261217);
    int checked = 0, overturned = 0, bounded = 0;
    for (int trial = 0; trial < tests::Trials(100); ++trial) {
        const Line line = RandomLine(random);
        const DropBound bound(line.sections, line.supply, line.limit, 256);
        bounded += bound.Least(1, line.supply) > 0 ? 1 : 0;
        EXPECT_TRUE(HoldsForEveryChoice(line, checked, overturned)) << "line " << trial;
    }
    EXPECT_GT(checked, tests::Enough(100000));
    EXPECT_GT(overturned, tests::Enough(10)) << "some would pass but for the voltage turned over";
    EXPECT_GT(bounded, tests::Enough(50)) << "the bound bounds most lines";
}

TEST(DropBound, HoldsWhereTheImaginaryDropsKeepTheVoltageUp) {
    // Three sections along the supply, then three of thick wire whose drops
    // stand almost square to it: their imaginary parts keep |V| up where
    // the real drops alone would not. The cone of those drops is wide,
    // tan φ = 100, though each is small, below a volt in its real part.
    Line line{.sections = {}, .supply = 230, .limit = 218.5};
    for (int m = 0; m < Sections; ++m) {
        const bool square = m >= 3;
        DropSection section{.wireLength = 10, .gauges = {}, .drops = {}};
        for (const double s : square ? std::vector<double>{4, 10}
                                     : std::vector<double>(std::begin(Sizes), std::end(Sizes))) {
            section.gauges.push_back(s);
            section.drops.push_back(square ? std::complex<double>(0.4, 40) / s
                                           : std::complex<double>(16 / s, 0));
        }
        line.sections.push_back(section);
    }
    int checked = 0, overturned = 0;
    EXPECT_TRUE(HoldsForEveryChoice(line, checked, overturned));
    EXPECT_GT(checked, 0);
}

TEST(DropBound, HoldsBeyondTheDipOfAWideCone) {
    // Drops at 70° from the supply, as of a receiver at cos φ 0,34: as they
    // grow, |V| dips below the limit and rises above it again long before
    // the voltage turns over, so thin wire passes again beyond the dip,
    // with a real drop of 38 V (the cone's far root) or more against the
    // 16 V its near root allows. The largest real drops add up to 62 V,
    // past the far root but not twice it.
    Line line{.sections = {}, .supply = 230, .limit = 218.5};
    for (int m = 0; m < Sections; ++m) {
        DropSection section{.wireLength = 10, .gauges = {}, .drops = {}};
        for (const double s : Sizes) {
            section.gauges.push_back(s);
            section.drops.push_back(std::polar(15 / s, -70 * std::numbers::pi / 180));
        }
        line.sections.push_back(section);
    }
    int checked = 0, overturned = 0;
    EXPECT_TRUE(HoldsForEveryChoice(line, checked, overturned));
    EXPECT_GT(checked, 0);
}

// Lines at the bound's edges that each of its parts must get right: found
// among EdgeLine's seeds as those on which a fault in that part shows.
struct EdgeCase {
    const char* name;
    unsigned seed;
};

class DropBoundAtItsEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DropBoundAtItsEdges, NeverBoundsAPassingChoiceAboveItsVolume) {
    int checked = 0, overturned = 0;
    EXPECT_TRUE(HoldsForEveryChoice(EdgeLine(GetParam().seed), checked, overturned));
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, DropBoundAtItsEdges,
                         ::testing::Values(EdgeCase{"TheConesWidth", 5},
                                           EdgeCase{"LittleRoomLeft", 911}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis
