// SPDX-License-Identifier: GPL-3.0-or-later
// The knapsack's bound held against every choice of small random ladders:
// no choice that keeps the far receiver up and has less volume than the
// best is ever cut, by the whole line's tables or by a node's.

#include "selection/volume_bound.h"
#include "tests/fixtures/trials.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace kvarnelis {
namespace {

constexpr int Sections = 6;
constexpr double Sizes[] = {1.5, 2.5, 4, 6, 10};
constexpr int SizeCount = static_cast<int>(std::size(Sizes));

struct Ladder {
    std::vector<BoundSection> sections;
    double farRatio = 0; // V₀/V_min
};

Ladder RandomLadder(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    Ladder ladder;
    for (int m = 0; m < Sections; ++m) {
        const double length = 5 + 40 * unit(random); // m
        BoundSection section{.resistanceTimesGauge = 0.0175 * length * (1 + unit(random)),
                             .sinkResistance = 20 + 200 * unit(random),
                             .wireLength = length,
                             .gauges = {}};
        // Some sections lack their thinnest sizes, as the heat removes them.
        for (int o = static_cast<int>(random() % 3); o < SizeCount; ++o)
            section.gauges.push_back(Sizes[o]);
        ladder.sections.push_back(section);
    }
    ladder.farRatio = 1.05 + 0.1 * unit(random);
    return ladder;
}

// V₀/V_N, walked back from the far receiver.
double FarRatioOf(const Ladder& ladder, const std::vector<int>& sizes) {
    double p = 1, q = 0;
    for (int m = Sections; m-- > 0;) {
        const BoundSection& section = ladder.sections[static_cast<std::size_t>(m)];
        q += p / section.sinkResistance;
        p += q * section.resistanceTimesGauge / section.gauges[static_cast<std::size_t>(sizes[m])];
    }
    return p;
}

double VolumeOf(const Ladder& ladder, const std::vector<int>& sizes) {
    double volume = 0;
    for (int m = 0; m < Sections; ++m) {
        const BoundSection& section = ladder.sections[static_cast<std::size_t>(m)];
        volume += section.wireLength * section.gauges[static_cast<std::size_t>(sizes[m])];
    }
    return volume;
}

// Every choice of sizes, by a counter over the sections.
template <typename Visit> void EveryChoice(const Ladder& ladder, Visit visit) {
    std::vector<int> sizes(Sections, 0);
    while (true) {
        visit(sizes);
        int m = 0;
        while (m < Sections &&
               sizes[m] + 1 ==
                   static_cast<int>(ladder.sections[static_cast<std::size_t>(m)].gauges.size()))
            sizes[m++] = 0;
        if (m == Sections)
            return;
        ++sizes[m];
    }
}

// The least passing choice, by trying every one; none where none passes.
std::optional<std::vector<int>> LeastPassing(const Ladder& ladder) {
    std::optional<std::vector<int>> least;
    EveryChoice(ladder, [&](const std::vector<int>& sizes) {
        if (FarRatioOf(ladder, sizes) <= ladder.farRatio &&
            (!least || VolumeOf(ladder, sizes) < VolumeOf(ladder, *least)))
            least = sizes;
    });
    return least;
}

// V₀/V_N is linear in each section's resistance alone, so a step in one
// resistance gives its derivative exactly.
TEST(VolumeBound, GradientIsTheFarRatiosDerivativeInEachResistance) {
    std::mt19937_64 random(1812);
    for (int trial = 0; trial < 20; ++trial) {
        const Ladder ladder = RandomLadder(random);
        std::vector<int> sizes;
        for (const BoundSection& section : ladder.sections)
            sizes.push_back(static_cast<int>(random() % section.gauges.size()));
        const VolumeBound bound(ladder.sections, ladder.farRatio, 64);
        std::vector<double> gradient;
        const double p = bound.Gradient(sizes, gradient);
        EXPECT_NEAR(p, FarRatioOf(ladder, sizes), 1e-12) << "line " << trial;
        ASSERT_EQ(gradient.size(), ladder.sections.size());
        for (std::size_t m = 0; m < ladder.sections.size(); ++m) {
            Ladder stepped = ladder;
            BoundSection& section = stepped.sections[m];
            const double r = section.resistanceTimesGauge / section.gauges[sizes[m]];
            section.resistanceTimesGauge *= 2; // the resistance r more
            const double derivative = (FarRatioOf(stepped, sizes) - p) / r;
            EXPECT_NEAR(gradient[m], derivative, 1e-9 * derivative)
                << "line " << trial << ", section " << m + 1;
        }
    }
}

TEST(VolumeBound, KeepsEveryPassingChoiceThatCouldBeatTheBest) {
    std::mt19937_64 random(20261217);
    int checked = 0, cut = 0;
    for (int trial = 0; trial < tests::Trials(150); ++trial) {
        const Ladder ladder = RandomLadder(random);
        std::vector<std::vector<int>> passing;
        EveryChoice(ladder, [&](const std::vector<int>& sizes) {
            if (FarRatioOf(ladder, sizes) <= ladder.farRatio)
                passing.push_back(sizes);
        });
        if (passing.size() < 2)
            continue;
        // A best not far from the least, as the search has it.
        const std::vector<int>& best = passing[random() % passing.size()];
        const double bestVolume = VolumeOf(ladder, best);
        VolumeBound bound(ladder.sections, ladder.farRatio, 4096);
        bound.Build(best, bestVolume);
        ASSERT_TRUE(bound.built());
        for (const std::vector<int>& sizes : passing) {
            const double volume = VolumeOf(ladder, sizes);
            if (volume >= bestVolume * (1 - 1e-9)) {
                ++cut;
                continue;
            }
            ++checked;
            int weight = 0;
            for (int j = 1; j <= Sections; ++j) {
                const int w = bound.Weight(j, sizes[static_cast<std::size_t>(j - 1)]);
                ASSERT_NE(w, VolumeBound::Removed) << "line " << trial << ", section " << j;
                weight += w;
            }
            ASSERT_LE(weight, bound.capacity()) << "line " << trial;
            EXPECT_LE(bound.Tail(1, bound.capacity()), volume * (1 + 1e-12)) << "line " << trial;
            // At each node on its way, the node's own capacity admits its tail.
            double alpha = 1, beta = 0, head = 0;
            int tail = weight;
            for (int k = 1; k < Sections; ++k) {
                const BoundSection& section = ladder.sections[static_cast<std::size_t>(k - 1)];
                const double r = section.resistanceTimesGauge /
                                 section.gauges[static_cast<std::size_t>(sizes[k - 1])];
                const double a =
                    alpha * (1 + r / section.sinkResistance) + beta / section.sinkResistance;
                beta = alpha * r + beta;
                alpha = a;
                head += section.wireLength * section.gauges[static_cast<std::size_t>(sizes[k - 1])];
                tail -= bound.Weight(k, sizes[static_cast<std::size_t>(k - 1)]);
                const int left = bound.Left(k, alpha, beta);
                ASSERT_LE(tail, left) << "line " << trial << ", node " << k;
                EXPECT_LE(head + bound.Tail(k + 1, left), volume * (1 + 1e-12))
                    << "line " << trial << ", node " << k;
            }
        }
    }
    EXPECT_GT(checked, tests::Enough(1000))
        << "enough choices could beat the best to prove anything";
    EXPECT_GT(cut, tests::Enough(1000));
}

// The bound is what makes the search fast: on small ladders it comes within
// a few per cent of the least passing volume, mostly onto it, from the
// supply and, with the least's own head, from every node on its way.
TEST(VolumeBound, ComesCloseToTheLeastFromTheSupplyAndFromEveryNode) {
    std::mt19937_64 random(2612);
    double sum = 0;
    int lines = 0;
    for (int trial = 0; trial < tests::Trials(100); ++trial) {
        const Ladder ladder = RandomLadder(random);
        const std::optional<std::vector<int>> least = LeastPassing(ladder);
        if (!least)
            continue;
        const double volume = VolumeOf(ladder, *least);
        // A best that anything passing beats: no size is removed.
        VolumeBound bound(ladder.sections, ladder.farRatio, 2048);
        bound.Build(*least, VolumeBound::Infinite);
        const double fromSupply = bound.Tail(1, bound.capacity()) / volume;
        EXPECT_LE(fromSupply, 1 + 1e-12) << "line " << trial;
        EXPECT_GE(fromSupply, 0.95) << "line " << trial;
        sum += fromSupply;
        ++lines;
        double alpha = 1, beta = 0, head = 0;
        for (int k = 1; k < Sections; ++k) {
            const BoundSection& section = ladder.sections[static_cast<std::size_t>(k - 1)];
            const double gauge = section.gauges[static_cast<std::size_t>((*least)[k - 1])];
            const double r = section.resistanceTimesGauge / gauge;
            const double a =
                alpha * (1 + r / section.sinkResistance) + beta / section.sinkResistance;
            beta = alpha * r + beta;
            alpha = a;
            head += section.wireLength * gauge;
            const double fromNode = (head + bound.Tail(k + 1, bound.Left(k, alpha, beta))) / volume;
            EXPECT_GE(fromNode, 0.95) << "line " << trial << ", node " << k;
        }
    }
    ASSERT_GT(lines, 0);
    EXPECT_GE(sum / lines, 0.999) << "mostly onto the least itself";
}

// The knapsack's own least choice, where the search starts from: it keeps
// every size, fits the capacity and has the tables' least volume.
TEST(VolumeBound, LeastChoiceAttainsTheTablesLeast) {
    std::mt19937_64 random(1912);
    for (int trial = 0; trial < 40; ++trial) {
        const Ladder ladder = RandomLadder(random);
        std::vector<int> thickest;
        for (const BoundSection& section : ladder.sections)
            thickest.push_back(static_cast<int>(section.gauges.size()) - 1);
        if (FarRatioOf(ladder, thickest) > ladder.farRatio)
            continue;
        VolumeBound bound(ladder.sections, ladder.farRatio, 256);
        bound.Build(thickest, VolumeOf(ladder, thickest));
        const std::vector<int> least = bound.Least();
        const double tables = bound.Tail(1, bound.capacity());
        if (tables == VolumeBound::Infinite) {
            EXPECT_TRUE(least.empty()) << "line " << trial;
            continue;
        }
        ASSERT_EQ(least.size(), ladder.sections.size()) << "line " << trial;
        int weight = 0;
        for (int j = 1; j <= Sections; ++j) {
            const int w = bound.Weight(j, least[static_cast<std::size_t>(j - 1)]);
            ASSERT_NE(w, VolumeBound::Removed) << "line " << trial << ", section " << j;
            weight += w;
        }
        EXPECT_LE(weight, bound.capacity()) << "line " << trial;
        EXPECT_NEAR(VolumeOf(ladder, least), tables, 1e-9 * tables) << "line " << trial;
        // Nothing beats a best of no volume: there is no least choice.
        bound.Build(thickest, 0);
        EXPECT_TRUE(bound.Least().empty()) << "line " << trial;
    }
}

TEST(VolumeBound, ProvesTheLeastWhenItIsTheBest) {
    std::mt19937_64 random(17);
    int proven = 0;
    for (int trial = 0; trial < tests::Trials(40); ++trial) {
        const Ladder ladder = RandomLadder(random);
        const std::optional<std::vector<int>> least = LeastPassing(ladder);
        if (!least)
            continue;
        VolumeBound bound(ladder.sections, ladder.farRatio, 2048);
        bound.Build(*least, VolumeOf(ladder, *least));
        // The least passing choice beats nothing: most of the bound's sizes go.
        proven += bound.Tail(1, bound.capacity()) == VolumeBound::Infinite ? 1 : 0;
    }
    EXPECT_GT(proven, tests::Enough(10))
        << "the bound proves the least of many small lines by itself";
}

} // namespace
} // namespace kvarnelis
