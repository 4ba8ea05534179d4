// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of entering a line, without a window: what accepting an element
// stores and where the element number goes, the walk-back of a number typed
// too far ahead, and what the line settings do to the results.

#include "core/element_entry.h"

#include "core/commands.h"
#include "core/value_rules.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

using tests::PrintTo;

constexpr ElementEntry Typed{.power = 750,
                             .sinkVoltage = 230,
                             .length = 40.5,
                             .gauge = 2.5,
                             .material = Material::Aluminium,
                             .otherResistivity = 0.05};

LineState Entered(int receivers, int entered) {
    LineState state = tests::EmptyLine(220, receivers, true);
    for (int i = 1; i <= entered; ++i)
        tests::Enter(state, i, {100, 220, 1, 1.5, CopperResistivity});
    return state;
}

TEST(AcceptElement, StoresTheElementAndTakesOverTheLineSettings) {
    // The state as start-up leaves it: nothing entered, the settings of the
    // controls not yet taken over.
    LineState state;
    state.Calculated = true;
    AcceptElement(state, {.supply = 380, .receivers = 3, .doubleLength = false}, 1, Typed);
    EXPECT_EQ(ElementAt(state, 1), (Element{750, 230, 40.5, 2.5, AluminiumResistivity}));
    EXPECT_TRUE(state.EnteredElement[1]);
    EXPECT_TRUE(state.DataEntered);
    EXPECT_FALSE(state.Calculated);
    EXPECT_EQ(state.VoltageofLine, 380);
    EXPECT_EQ(state.NumberofSink, 3);
    EXPECT_EQ(state.DoubleLength, 1);

    const AcceptedElement next =
        AcceptElement(state, {.supply = 230, .receivers = 5, .doubleLength = true}, 2, Typed);
    EXPECT_EQ(next, (AcceptedElement{.elementNumber = 3, .showElement = false}));
    EXPECT_EQ(state.VoltageofLine, 230);
    EXPECT_EQ(state.NumberofSink, 5);
    EXPECT_EQ(state.DoubleLength, 2);
}

struct AcceptCase {
    const char* name;
    int receivers;
    int entered; // elements 1..entered before
    int k;
    AcceptedElement next;
};

class AcceptedNumber : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptedNumber, MovesOnByOneHeldAtNAndShowsAnElementEnteredBefore) {
    const AcceptCase& row = GetParam();
    LineState state = Entered(row.receivers, row.entered);
    const LineSettings settings{.supply = 220, .receivers = row.receivers, .doubleLength = true};
    EXPECT_EQ(AcceptElement(state, settings, row.k, Typed), row.next);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AcceptedNumber,
    ::testing::Values(
        AcceptCase{"OnlyElementStaysOnShow", 1, 0, 1, {1, true}},
        AcceptCase{"LastElementStaysOnShow", 3, 2, 3, {3, true}},
        AcceptCase{"NextNotYetEntered", 3, 1, 2, {3, false}},
        AcceptCase{"NextEnteredBefore", 5, 4, 2, {3, true}},
        AcceptCase{"FullLine", MaxElements, MaxElements - 1, MaxElements, {MaxElements, true}}),
    ::testing::PrintToStringParamName());

struct ResistivityCase {
    const char* name;
    std::optional<Material> material;
    double stored;
    double expected;
};

class Resistivity : public ::testing::TestWithParam<ResistivityCase> {};

TEST_P(Resistivity, ComesFromTheMaterialChosenOrStaysWithNone) {
    const ResistivityCase& row = GetParam();
    LineState state = Entered(1, 0);
    state.ResistivityofLine[1] = row.stored;
    ElementEntry entry = Typed;
    entry.material = row.material;
    AcceptElement(state, {220, 1, true}, 1, entry);
    EXPECT_EQ(state.ResistivityofLine[1], row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Resistivity,
    ::testing::Values(ResistivityCase{"Copper", Material::Copper, 0.3, CopperResistivity},
                      ResistivityCase{"Aluminium", Material::Aluminium, 0.3, AluminiumResistivity},
                      ResistivityCase{"OtherFromItsField", Material::Other, 0.3, 0.05},
                      ResistivityCase{"NoneKeepsTheStored", std::nullopt, 0.3, 0.3}),
    ::testing::PrintToStringParamName());

struct WalkBackCase {
    const char* name;
    int entered; // elements 1..entered
    int typed;
    WalkBack walk;
};

class ElementNumberWalkBack : public ::testing::TestWithParam<WalkBackCase> {};

TEST_P(ElementNumberWalkBack, RestsAfterTheEnteredRunWithOneMessageAStep) {
    const WalkBackCase& row = GetParam();
    EXPECT_EQ(WalkBackElementNumber(Entered(MaxElements, row.entered), row.typed), row.walk);
}

INSTANTIATE_TEST_SUITE_P(Rows, ElementNumberWalkBack,
                         ::testing::Values(WalkBackCase{"OneNeedsNoPredecessor", 0, 1, {1, 0}},
                                           WalkBackCase{"ThreeWithNothingEntered", 0, 3, {1, 2}},
                                           WalkBackCase{"NineWithTwoEntered", 2, 9, {3, 6}},
                                           WalkBackCase{"NextAfterTheEnteredRun", 2, 3, {3, 0}},
                                           WalkBackCase{"InsideTheEnteredRun", 5, 2, {2, 0}},
                                           WalkBackCase{"FiftyWithNothingEntered",
                                                        0,
                                                        MaxElements,
                                                        {1, MaxElements - 1}}),
                         ::testing::PrintToStringParamName());

TEST(LineSettings, SupplyNAndLengthFactorMakeTheResultsStale) {
    const auto calculated = [] {
        LineState state = tests::TwoElementLine();
        RunCalculation(state, ",");
        EXPECT_TRUE(state.Calculated);
        return state;
    };
    LineState state = calculated();
    ChangeSupply(state, 230);
    EXPECT_EQ(state.VoltageofLine, 230);
    EXPECT_FALSE(state.Calculated);

    state = calculated();
    EXPECT_EQ(ChangeReceivers(state, 1), 1) << "the element number's new maximum";
    EXPECT_EQ(state.NumberofSink, 1);
    EXPECT_FALSE(state.Calculated);
    EXPECT_TRUE(state.EnteredElement[2]) << "an element beyond N keeps its entry";

    state = calculated();
    ChangeDoubleLength(state, true);
    EXPECT_EQ(state.DoubleLength, 2);
    EXPECT_FALSE(state.Calculated);
    ChangeDoubleLength(state, false);
    EXPECT_EQ(state.DoubleLength, 1);
}

TEST(LineSettings, TheSameSettingAgainChangesNothing) {
    // Enter in a setting's field commits it again as it stands.
    LineState state = tests::TwoElementLine();
    RunCalculation(state, ",");
    ChangeSupply(state, 110);
    EXPECT_EQ(ChangeReceivers(state, 2), 2);
    ChangeDoubleLength(state, false);
    EXPECT_TRUE(state.Calculated);
}

TEST(LineSettings, TheDeviationLeavesTheResultsCurrent) {
    LineState state = tests::TwoElementLine();
    RunCalculation(state, ",");
    ChangeDeviation(state, 15);
    EXPECT_EQ(state.DeviationofVoltage, 15);
    EXPECT_TRUE(state.Calculated);
}

TEST(LineSettings, TheDeviationsAreNamedInMenuOrder) {
    EXPECT_EQ(DeviationChoices(), "5, 10 или 15");
}

TEST(Element, IsStoredAndReadBackAtItsNumber) {
    LineState state;
    const Element element{20000, 1000, 1000, 50, 100};
    StoreElement(state, MaxElements, element);
    EXPECT_EQ(ElementAt(state, MaxElements), element);
    EXPECT_EQ(ElementAt(state, MaxElements - 1), Element{});
    EXPECT_FALSE(state.EnteredElement[MaxElements]) << "the entered mark is the caller's";
}

} // namespace
} // namespace kvarnelis
