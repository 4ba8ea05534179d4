// SPDX-License-Identifier: GPL-3.0-or-later
// The cross-section selection: the least volume held against trying every
// choice, fixed lines of known answers, and what it says of each section.

#include "core/commands.h"
#include "core/ladder.h"
#include "core/line_check.h"
#include "core/wire_catalogue.h"
#include "selection/gauge_selection.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"
#include "tests/fixtures/trials.h"
#include "tests/selection/selection_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kvarnelis {
namespace {

using tests::PrintTo;

using tests::Feeder;
using tests::Gauge10;
using tests::Gauge1_5;
using tests::GaugesOf;
using tests::Thickest;
using tests::VolumeOf;

// The line with these cross-sections, solved and checked as the program
// does; the check's own report decides.
bool PassesWith(LineState line, const std::vector<int>& gauges) {
    // Sections count from 1 and the choice from 0, so section i takes entry i - 1. That entry is
    // an index into GaugeList, not a size in mm².
    for (int i = 1; i <= line.NumberofSink; ++i)
        line.GaugeofLine(i) = GaugeList[gauges[i - 1]].value;
    // The ladder must be solved after the sizes are set and before the report is read, or the
    // check would judge results of other wire. The line is a copy, so the caller's own sizes and
    // results stay as they were.
    ComputeLadder(line);
    // Passing means that the check has nothing to say; whatever text it gives, the choice counts
    // as failed.
    return CheckReport(line).empty();
}

// Every choice of cross-sections smallest.. for every section: the least
// volume that passes, or nothing.
std::optional<double> LeastVolumeByTrying(const LineState& line, int smallest) {
    const int n = line.NumberofSink;
    // The first choice tried has every section at the smallest size. The count of choices is the
    // number of sizes raised to the number of sections, so callers keep one of the two small.
    std::vector<int> gauges(static_cast<std::size_t>(n), smallest);
    std::optional<double> least;
    while (true) {
        if (PassesWith(line, gauges)) {
            const double volume = VolumeOf(line, gauges);
            // Only the volume is kept, not the choice that gave it, so two choices of equal volume
            // need no rule between them.
            if (!least || volume < *least)
                least = volume;
        }
        // The choice counts up like an odometer whose first section turns fastest: a section at
        // Thickest goes back to smallest and carries into the next. With two sections from
        // Gauge10, (Thickest, Gauge10) is followed by (Gauge10, Gauge10 + 1).
        int i = 0;
        while (i < n && gauges[i] == Thickest)
            gauges[i++] = smallest;
        // A carry out of the last section means that all sections stood at Thickest, so every
        // choice has been tried. The result is still empty if none passed.
        if (i == n)
            return least;
        ++gauges[i];
    }
}

// A line of 1 to 4 receivers, few enough for every choice to be tried. Supply, permitted
// deviation, loads, lengths and materials all vary, so that either heat or voltage may decide, and
// some lines cannot be saved at all.
LineState RandomLine(std::mt19937_64& random) {
    // Draws from 0 to below - 1, so pick(4) indexes an array of four and 1 + pick(4) gives 1 to 4.
    const auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    const int supplies[] = {110, 220, 230, 380};
    LineState line = tests::EmptyLine(supplies[pick(4)], 1 + pick(4), pick(2) == 0);
    line.DeviationofVoltage = Deviations[pick(3)];
    for (int i = 1; i <= line.NumberofSink; ++i) {
        // The last resistivity is neither copper's nor aluminium's: a section of it is not judged
        // for heat, and voltage alone limits its size.
        const double resistivity[] = {CopperResistivity, AluminiumResistivity, 0.05};
        // Power runs from 200 to 6199 and length from 1,0 to 80,9 m. The 1,5 mm² is only a
        // starting value, which PassesWith writes over before it judges a choice.
        tests::Enter(line, i,
                     {.power = 200 + pick(6000),
                      .sinkVoltage = line.VoltageofLine,
                      .length = 1 + pick(800) / 10.0,
                      .gauge = 1.5,
                      .resistivity = resistivity[pick(3)]});
    }
    return line;
}

TEST(GaugeSelection, PerSectionFindsTheLeastVolumeThatTryingEveryChoiceFinds) {
    // The fixed seed repeats the same draws on each run, so a line number in a failure message can
    // be found again.
    std::mt19937_64 random(20261217);
    int found = 0;
    for (int trial = 0; trial < tests::Trials(120); ++trial) {
        const LineState line = RandomLine(random);
        // Mostly from 1,5 mm²; now and then the thin ones too, which the
        // check never judges for heat.
        const int smallest = trial % 6 == 0 ? 4 : Gauge1_5;
        // Search and trial must start from the same smallest size, or their least volumes would
        // not be comparable. Index 4 is three sizes below 1,5 mm², which is index 7, and is used
        // on trials 0, 6, 12 and so on.
        const GaugeProposal proposal = ProposeGauges(line, SelectionWay::PerSection, smallest);
        const std::optional<double> least = LeastVolumeByTrying(line, smallest);
        // Both finding nothing counts as agreement. The assertion ends the test on a mismatch,
        // because what follows reads both the proposal and *least.
        ASSERT_EQ(proposal.found, least.has_value()) << "line " << trial;
        if (!least)
            continue;
        ++found;
        const std::vector<int> gauges = GaugesOf(proposal);
        // An equal volume alone would not show that the proposal works, so its own sizes are
        // solved and checked apart from the search.
        EXPECT_TRUE(PassesWith(line, gauges)) << "line " << trial;
        // Volumes are compared rather than sizes, since different choices can tie for the least.
        // The tolerance is relative and leaves room for rounding alone.
        EXPECT_NEAR(VolumeOf(line, gauges), *least, *least * 1e-12) << "line " << trial;
    }
    // Without this count the test could pass on lines that nothing saves, having compared no
    // volume at all.
    EXPECT_GT(found, tests::Enough(60)) << "most random lines can be saved";
}

TEST(GaugeSelection, PerSectionMatchesTryingEveryChoiceOnLongerLinesOfThickWire) {
    // 5 or 6 sections from 10 mm² up: 5 sizes, 15 625 choices at most.
    std::mt19937_64 random(1712);
    for (int trial = 0; trial < tests::Trials(12); ++trial) {
        // RandomLine serves here for the supply and the permitted deviation. The count of
        // receivers is then replaced and each section entered anew, so none of its loads or
        // materials remain.
        LineState line = RandomLine(random);
        line.NumberofSink = 5 + static_cast<int>(random() % 2);
        for (int i = 1; i <= line.NumberofSink; ++i) {
            // Copper in odd sections and aluminium in even ones, so both materials are judged for
            // heat on one line. Power runs from 2000 to 9999 and length from 5 to 64,9 m.
            tests::Enter(line, i,
                         {.power = 2000 + static_cast<int>(random() % 8000),
                          .sinkVoltage = line.VoltageofLine,
                          .length = 5 + static_cast<double>(random() % 600) / 10,
                          .gauge = 10,
                          .resistivity = i % 2 ? CopperResistivity : AluminiumResistivity});
        }
        const GaugeProposal proposal = ProposeGauges(line, SelectionWay::PerSection, Gauge10);
        const std::optional<double> least = LeastVolumeByTrying(line, Gauge10);
        ASSERT_EQ(proposal.found, least.has_value()) << "line " << trial;
        if (least) {
            EXPECT_NEAR(VolumeOf(line, GaugesOf(proposal)), *least, *least * 1e-12)
                << "line " << trial;
        }
    }
}

// Up to 50 sections are far too many to try every choice, so the search is held against the
// one-size proposal instead: it must pass, and take no more wire.
TEST(GaugeSelection, LongRandomLinesPassWithNoMoreWireThanOneSize) {
    std::mt19937_64 random(17122026);
    for (int trial = 0; trial < tests::Trials(40); ++trial) {
        LineState line = RandomLine(random);
        line.NumberofSink = 1 + static_cast<int>(random() % 50);
        // At 10 and 15 % the bound is looser on long lines and the search
        // much slower; the exact comparison above covers every deviation.
        line.DeviationofVoltage = 5;
        for (int i = 1; i <= line.NumberofSink; ++i) {
            // Loads of 50 to 449 over 1 to 20,9 m are kept small, since up to 50 of them add up
            // along the line. Every third section is aluminium.
            tests::Enter(line, i,
                         {.power = 50 + static_cast<int>(random() % 400),
                          .sinkVoltage = line.VoltageofLine,
                          .length = 1 + static_cast<double>(random() % 200) / 10,
                          .gauge = 1.5,
                          .resistivity = i % 3 ? CopperResistivity : AluminiumResistivity});
        }
        const GaugeProposal tapered = ProposeGauges(line, SelectionWay::PerSection, Gauge1_5);
        const GaugeProposal uniform = ProposeGauges(line, SelectionWay::Uniform, Gauge1_5);
        // One size throughout is also a choice per section, so whatever the uniform way saves, the
        // other must save too. The test holds the converse as well.
        ASSERT_EQ(tapered.found, uniform.found) << "line " << trial;
        if (!tapered.found)
            continue;
        EXPECT_TRUE(PassesWith(line, GaugesOf(tapered))) << "line " << trial;
        EXPECT_TRUE(PassesWith(line, GaugesOf(uniform))) << "line " << trial;
        // Equal volumes are allowed, as one size may already be the least.
        EXPECT_LE(VolumeOf(line, GaugesOf(tapered)), VolumeOf(line, GaugesOf(uniform)));
    }
}

TEST(GaugeSelection, TheFeederTakesTenSquareMillimetresInOneSize) {
    const GaugeProposal uniform = ProposeGauges(Feeder(), SelectionWay::Uniform, Gauge1_5);
    ASSERT_TRUE(uniform.found);
    EXPECT_EQ(GaugesOf(uniform), std::vector<int>(8, Gauge10));
    // In one size all sections share one reason: the next thinner size would fail the line as a
    // whole, here by its voltage.
    for (const SectionChoice& section : uniform.sections)
        EXPECT_EQ(section.decided, ThinnerFails::Voltage);
    EXPECT_EQ(uniform.lowest.receiver, 8);
    EXPECT_GE(uniform.lowest.voltage, uniform.limit);

    const GaugeProposal tapered = ProposeGauges(Feeder(), SelectionWay::PerSection, Gauge1_5);
    ASSERT_TRUE(tapered.found);
    // Strictly less, unlike on the random lines: on this feeder, sizing each section by itself
    // must save wire.
    EXPECT_LT(VolumeOf(Feeder(), GaugesOf(tapered)), VolumeOf(Feeder(), GaugesOf(uniform)));
    // The first section carries the current of all the receivers and the last only that of its
    // own, so wire is best spent near the supply.
    EXPECT_GT(tapered.sections.front().gaugeIndex, tapered.sections.back().gaugeIndex)
        << "thicker near the supply";
}

TEST(GaugeSelection, InOneSizeHeatAnywhereIsTheReason) {
    // 5,8 kVA at 220 V: 26 A, which aluminium carries from 4 mm² (27 A) on;
    // the other section, of a material never judged, and the voltage ask
    // for less. Whether the hot one is first or last, heat is the reason.
    for (const bool last : {false, true}) {
        // With the aluminium last, it carries 5800 / 220 = 26,4 A. With the aluminium first, it
        // carries both receivers, 5900 / 220 = 26,8 A, still under the 27 A of 4 mm². A larger
        // first load would push that case to the next size.
        LineState line = tests::EmptyLine(220, 2, true);
        tests::Enter(line, 1, {100, 220, 2, 1.5, last ? 0.05 : AluminiumResistivity});
        tests::Enter(line, 2, {5800, 220, 2, 1.5, last ? AluminiumResistivity : 0.05});
        const GaugeProposal uniform = ProposeGauges(line, SelectionWay::Uniform, Gauge1_5);
        ASSERT_TRUE(uniform.found) << (last ? "last" : "first");
        EXPECT_EQ(GaugesOf(uniform), std::vector<int>(2, Gauge1_5 + 2));
        // The section that is never judged for heat reports heat as well, because its size was set
        // by the other one.
        for (const SectionChoice& section : uniform.sections)
            EXPECT_EQ(section.decided, ThinnerFails::Heat) << (last ? "last" : "first");
    }
}

struct FixedLineCase {
    // Names the test through PrintToStringParamName, so it must be unique and made of letters and
    // digits.
    const char* name;
    LineState line;
    bool found;
    std::vector<int> gauges; // when known
    // What refused the next thinner size, section by section from the supply. Left empty, the
    // reasons are not compared.
    std::vector<ThinnerFails> decided = {};
};

// Under 1 A in the first section and half that in the second, over 5 m each: the smallest size
// allowed passes, so no thinner one is there to fail.
LineState AlreadyPassing() {
    LineState line = tests::EmptyLine(220, 2, true);
    tests::Enter(line, 1, {100, 220, 5, 1.5, CopperResistivity});
    tests::Enter(line, 2, {100, 220, 5, 1.5, CopperResistivity});
    return line;
}

// About 91 A over 1000 m. Even 50 mm² of copper, the thickest, would drop some 60 V at that
// current, against the 11 V allowed.
LineState BeyondSaving() {
    LineState line = tests::EmptyLine(220, 1, true);
    tests::Enter(line, 1, {20000, 220, 1000, 1.5, CopperResistivity});
    return line;
}

// 5,8 kVA at 220 V over 2 m of aluminium: 26 A, which 2,5 mm² (19 A)
// cannot carry and 4,0 mm² (27 A) can; the voltage asks for little.
LineState HeatDecides() {
    LineState line = tests::EmptyLine(220, 1, true);
    tests::Enter(line, 1, {5800, 220, 2, 1.5, AluminiumResistivity});
    return line;
}

// 1 kVA at 150 m of copper: 4,5 A, cool in any size. 1,5 mm² drops
// about 15 V, more than the 11 V of 5 %; 2,5 mm² about 9,4 V.
LineState VoltageDecides() {
    LineState line = tests::EmptyLine(220, 1, true);
    tests::Enter(line, 1, {1000, 220, 150, 1.5, CopperResistivity});
    return line;
}

// The first section carries 50 × 300 VA, about 68 A at 220 V, and the line is 400 m long. The
// least choice is not known beforehand, so its case asks only that a proposal is found and passes.
LineState Fifty() {
    LineState line = tests::EmptyLine(220, 50, true);
    for (int i = 1; i <= 50; ++i)
        tests::Enter(line, i, {300, 220, 8, 1.5, CopperResistivity});
    return line;
}

class FixedLines : public ::testing::TestWithParam<FixedLineCase> {};

TEST_P(FixedLines, ProposeWhatPassesWithTheLeastWire) {
    const FixedLineCase& c = GetParam();
    const GaugeProposal proposal = ProposeGauges(c.line, SelectionWay::PerSection, Gauge1_5);
    ASSERT_EQ(proposal.found, c.found);
    // Compared even when nothing was found: NothingSavesIt expects the thickest wire in the
    // proposal. An empty list means that the sizes are not known, and skips the comparison.
    if (!c.gauges.empty()) {
        EXPECT_EQ(GaugesOf(proposal), c.gauges);
    }
    if (!c.decided.empty()) {
        std::vector<ThinnerFails> decided;
        for (const SectionChoice& section : proposal.sections)
            decided.push_back(section.decided);
        EXPECT_EQ(decided, c.decided);
    }
    if (c.found) {
        EXPECT_TRUE(PassesWith(c.line, GaugesOf(proposal)));
    } else {
        // A proposal that fails must say why, with at least one receiver below the limit or one
        // section overheated.
        EXPECT_FALSE(proposal.receiversBelow.empty() && proposal.sectionsOverheated.empty());
    }
}

// The sizes are indices into the list: 8 is 2,5 mm² and 9 is 4 mm², one and two steps above
// Gauge1_5.
INSTANTIATE_TEST_SUITE_P(
    Lines, FixedLines,
    ::testing::Values(
        FixedLineCase{.name = "AlreadyPassingIsNeverMadeThicker",
                      .line = AlreadyPassing(),
                      .found = true,
                      .gauges = {Gauge1_5, Gauge1_5},
                      .decided = {ThinnerFails::Smallest, ThinnerFails::Smallest}},
        FixedLineCase{
            .name = "NothingSavesIt", .line = BeyondSaving(), .found = false, .gauges = {Thickest}},
        FixedLineCase{.name = "HeatDecides",
                      .line = HeatDecides(),
                      .found = true,
                      .gauges = {9},
                      .decided = {ThinnerFails::Heat}},
        FixedLineCase{.name = "VoltageDecides",
                      .line = VoltageDecides(),
                      .found = true,
                      .gauges = {8},
                      .decided = {ThinnerFails::Voltage}},
        FixedLineCase{
            .name = "OneReceiver", .line = tests::OneElementLine(), .found = true, .gauges = {}},
        FixedLineCase{.name = "FiftyReceivers", .line = Fifty(), .found = true, .gauges = {}}),
    ::testing::PrintToStringParamName());

TEST(GaugeSelection, WhatNothingSavesStillLacksWithTheThickestWire) {
    const GaugeProposal proposal = ProposeGauges(BeyondSaving(), SelectionWay::Uniform, Gauge1_5);
    ASSERT_FALSE(proposal.found);
    ASSERT_EQ(proposal.receiversBelow.size(), 1u);
    EXPECT_EQ(proposal.receiversBelow[0].receiver, 1);
    EXPECT_LT(proposal.receiversBelow[0].voltage, proposal.limit);
    // The thickest wire carries the current, so voltage alone is lacking and no section may be
    // blamed for heat.
    EXPECT_EQ(proposal.sectionsOverheated, std::vector<int>{});
    // 220 V less 5 %, that is 220 - 11.
    EXPECT_EQ(proposal.limit, 209);
}

TEST(GaugeSelection, ThinWiresAreNotJudgedForHeat) {
    // 18 A on copper: 1,0 mm² is never judged, 1,5 mm² (19 A) passes.
    LineState line = tests::EmptyLine(220, 1, true);
    // The section is only 0,5 m long so that voltage asks for almost nothing: 1 m of copper there
    // and back, even at 0,1 mm², drops about 3 V of the 11 V allowed.
    tests::Enter(line, 1, {4000, 220, 0.5, 1.5, CopperResistivity});
    const GaugeProposal proposal = ProposeGauges(line, SelectionWay::PerSection, 0);
    ASSERT_TRUE(proposal.found);
    // No permissible current is given for a size that is not judged, rather than a zero that might
    // be read as a limit.
    EXPECT_FALSE(proposal.sections[0].permissible);
    EXPECT_LT(proposal.sections[0].gaugeIndex, Gauge1_5);
}

TEST(GaugeSelection, AStoppedSearchProposesNothing) {
    // Raised before the call, so the search meets it however fast it runs, and the test does not
    // depend on timing.
    const std::atomic<bool> stop{true};
    const GaugeProposal stopped =
        ProposeGauges(Feeder(), SelectionWay::PerSection, Gauge1_5, &stop);
    // Being stopped is told apart from finding nothing: found is false in both, and only this flag
    // shows that the search did not finish.
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.found);
    EXPECT_TRUE(stopped.sections.empty());
    const std::atomic<bool> go{false};
    const GaugeProposal whole = ProposeGauges(Feeder(), SelectionWay::PerSection, Gauge1_5, &go);
    EXPECT_FALSE(whole.stopped);
    // A flag that is never raised must not change the outcome, so the whole proposal is compared
    // with one made without a flag.
    EXPECT_EQ(whole, ProposeGauges(Feeder(), SelectionWay::PerSection, Gauge1_5));
}

TEST(ConductorAmount, WeighsBothConductorsOfEachMaterial) {
    LineState line = tests::EmptyLine(220, 3, true);
    // Two conductors of 100 m at 10 mm² make 2 × 100 × 10 = 2000 cm³, as 1 m of 1 mm² is 1 cm³.
    tests::Enter(line, 1, {100, 220, 100, 10, CopperResistivity});    // 2 dm³
    tests::Enter(line, 2, {100, 220, 100, 10, AluminiumResistivity}); // 2 dm³
    tests::Enter(line, 3, {100, 220, 50, 10, 0.05});                  // 1 dm³
    const ConductorAmount amount = ConductorOf(line);
    EXPECT_DOUBLE_EQ(amount.copperKg, 2 * CopperDensity);
    EXPECT_DOUBLE_EQ(amount.aluminiumKg, 2 * AluminiumDensity);
    // A resistivity that is neither copper's nor aluminium's has no known density, so that section
    // is given by volume and not by weight.
    EXPECT_DOUBLE_EQ(amount.otherDm3, 1);
    // Sizes passed as indices take the place of the line's own: 2 × 50 m × 50 mm² is 5 dm³.
    EXPECT_DOUBLE_EQ(ConductorOf(line, {Thickest, Thickest, Thickest}).otherDm3, 5);
}

TEST(ConductorAmount, ByTheStandardMethodCountsEachPhaseAndTheNeutral) {
    // 100 m of copper 10 mm²: 1 dm³ a conductor.
    LineState line = tests::EmptyLine(220, 1, false);
    tests::Enter(line, 1, {100, 220, 100, 10, CopperResistivity});
    // The steps below build on one another, each keeping the settings made before it, so their
    // order matters.
    line.Calculation.method = Method::Standard;
    EXPECT_DOUBLE_EQ(ConductorOf(line).copperKg, 2 * CopperDensity) << "phase and neutral";
    // The neutral has 4 mm² to the phase's 10, so it adds 0,4 dm³ to the phase's 1.
    line.NeutralGaugeofLine(1) = 4;
    EXPECT_DOUBLE_EQ(ConductorOf(line).copperKg, 1.4 * CopperDensity) << "a thinner neutral";
    // Three phases of 1 dm³ and the same 0,4 dm³ neutral.
    line.Calculation.system = SupplySystem::ThreePhase;
    EXPECT_DOUBLE_EQ(ConductorOf(line).copperKg, 3.4 * CopperDensity) << "three phases";
    // Zero stands for a neutral as thick as the phase, not for none: 3 + 1 = 4 dm³.
    line.NeutralGaugeofLine(1) = 0;
    EXPECT_DOUBLE_EQ(ConductorOf(line).copperKg, 4 * CopperDensity) << "and a neutral as thick";
}

TEST(GaugeSelection, ApplyingAProposalSetsEachSectionAndAsksForTheResultsAnew) {
    LineState line = tests::ThreeElementLine();
    // Marked as computed first, so that the last expectation shows ApplyGauges putting the results
    // out of date, not a line that never had any.
    tests::MarkComputed(line);
    GaugeProposal proposal;
    // Index 0 is a real size, 0,1 mm², and must be applied like the others, not taken for a
    // section left unset.
    for (const int gauge : {Gauge1_5, Gauge10, 0}) {
        SectionChoice section;
        section.gaugeIndex = gauge;
        proposal.sections.push_back(section);
    }
    proposal.ratedCurrent = 25;
    ApplyGauges(line, proposal);
    EXPECT_EQ(line.GaugeofLine(1), 1.5);
    EXPECT_EQ(line.GaugeofLine(2), 10);
    EXPECT_EQ(line.GaugeofLine(3), 0.1);
    EXPECT_EQ(line.Calculation.protection.ratedCurrent, 25);
    EXPECT_FALSE(ResultsCurrent(line));
}

TEST(GaugeSelection, ByCrossSectionsJudgesAndLeavesEverySectionWithoutItsCatalogueWire) {
    // 20 kVA at 220 V over 30 m of СИП-2 3×120+1×95, rated 340 A: by the
    // list's sizes of aluminium, judged by the table's currents, the
    // proposal must pass once the wire gives way to it.
    LineState line = tests::EmptyLine(220, 2, true);
    Element wired{.power = 20000,
                  .sinkVoltage = 220,
                  .length = 30,
                  .gauge = 120,
                  .resistivity = AluminiumResistivity};
    // The name must match the catalogue's entry exactly, as the result of Find is dereferenced
    // unchecked.
    wired.wire = *WireCatalogue().Find("СИП-2 3×120+1×95");
    tests::Enter(line, 1, wired);
    // The same element is entered again with a small load, so both sections hold a catalogue wire
    // and both must lose it.
    wired.power = 100;
    tests::Enter(line, 2, wired);
    const GaugeProposal proposal = ProposeGauges(line, SelectionWay::PerSection, Gauge1_5);
    ASSERT_TRUE(proposal.found);
    ApplyGauges(line, proposal);
    for (int k = 1; k <= 2; ++k)
        EXPECT_FALSE(line.Elements[k].wire) << k;
    // Applying a proposal leaves the results out of date, so the line is calculated again before
    // the check judges it.
    RunCalculation(line, ",");
    EXPECT_TRUE(CheckPasses(line)) << CheckReport(line);
}

TEST(GaugeSelection, TheLowestReceiverOfOneIsItself) {
    LineState line = tests::EmptyLine(220, 1, true);
    tests::Enter(line, 1, {1000, 220, 150, 1.5, CopperResistivity});
    const GaugeProposal proposal = ProposeGauges(line, SelectionWay::PerSection, Gauge1_5);
    ASSERT_TRUE(proposal.found);
    EXPECT_EQ(proposal.lowest.receiver, 1);
    // The proposal takes 2,5 mm², which drops about 9,4 V, so the receiver has some 210,6 V: above
    // the 209 V limit and below the supply's 220 V.
    EXPECT_GT(proposal.lowest.voltage, proposal.limit);
    EXPECT_LT(proposal.lowest.voltage, 220);
}

} // namespace
} // namespace kvarnelis
