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

// Every field differs from what Entered() stores, so an element that was really overwritten can be
// told from one left alone. The 0.05 counts just when the material is Other; with aluminium it
// must not reach the element.
constexpr ElementEntry Typed{.power = 750,
                             .sinkVoltage = 230,
                             .length = 40.5,
                             .gauge = 2.5,
                             .material = Material::Aluminium,
                             .otherResistivity = 0.05};

// A line of `receivers` with its first `entered` elements filled and the rest left blank. The two
// numbers are separate so that a test can place the end of the entered run anywhere up to N.
LineState Entered(int receivers, int entered) {
    LineState state = tests::EmptyLine(220, receivers, true);
    for (int i = 1; i <= entered; ++i)
        tests::Enter(state, i, {100, 220, 1, 1.5, CopperResistivity});
    return state;
}

// Accepting an element does two things in one step: it stores the element and copies supply, N and
// length factor from the controls into the state. The factor is stored as a number, 1 for single
// length and 2 for double.
TEST(AcceptElement, StoresTheElementAndTakesOverTheLineSettings) {
    // The state as start-up leaves it: nothing entered, the settings of the
    // controls not yet taken over.
    LineState state;
    // Marked as computed beforehand, so that the later check for stale results shows the work of
    // AcceptElement and not just the blank state.
    tests::MarkComputed(state);
    AcceptElement(state, {.supply = 380, .receivers = 3, .doubleLength = false}, 1, Typed);
    EXPECT_EQ(state.Elements[1], (Element{750, 230, 40.5, 2.5, AluminiumResistivity}));
    EXPECT_TRUE(state.EnteredElement[1]);
    EXPECT_TRUE(state.DataEntered);
    EXPECT_FALSE(ResultsCurrent(state));
    EXPECT_EQ(state.VoltageofLine, 380);
    EXPECT_EQ(state.NumberofSink, 3);
    EXPECT_EQ(state.DoubleLength, 1);

    // The second call brings other settings, and the latest ones win. Element 2 of 5 leads on to
    // 3, which has nothing entered, so there is nothing to show.
    const AcceptedElement next =
        AcceptElement(state, {.supply = 230, .receivers = 5, .doubleLength = true}, 2, Typed);
    EXPECT_EQ(next, (AcceptedElement{.elementNumber = 3, .showElement = false}));
    EXPECT_EQ(state.VoltageofLine, 230);
    EXPECT_EQ(state.NumberofSink, 5);
    EXPECT_EQ(state.DoubleLength, 2);
}

TEST(AcceptElement, KeepsWhatOnlyTheStandardMethodReads) {
    // The editor holds five fields; cos φ, the phase and the neutral come
    // from the table and stay when the element is accepted again.
    LineState state = Entered(3, 3);
    // The first five fields are set to values unlike Typed and must be replaced. The last three
    // are set apart from them and must survive, so accepting has to update the stored element
    // field by field rather than assign a fresh one.
    state.Elements[2] = {.power = 1,
                         .sinkVoltage = 1,
                         .length = 1,
                         .gauge = 1.5,
                         .resistivity = CopperResistivity,
                         .powerFactor = 0.85,
                         .phase = Phase::C,
                         .neutralGauge = 25};
    AcceptElement(state, {.supply = 230, .receivers = 3, .doubleLength = true}, 2, Typed);
    const Element accepted = state.Elements[2];
    EXPECT_EQ(accepted.power, Typed.power);
    EXPECT_EQ(accepted.powerFactor, 0.85);
    EXPECT_EQ(accepted.phase, Phase::C);
    EXPECT_EQ(accepted.neutralGauge, 25);
}

// `next` holds the number the editor goes to and whether that element's stored values are to be
// shown.
struct AcceptCase {
    const char* name;
    int receivers;
    int entered; // elements 1..entered before
    int k;
    AcceptedElement next;
};

class AcceptedNumber : public ::testing::TestWithParam<AcceptCase> {};

// The next number is k + 1 but no more than N, and it is shown if that element is entered.
// Accepting 2 of 5 with four entered gives 3, shown. Accepting 3 of 3 stays at 3, and since that
// element has just been entered, it is shown as well.
TEST_P(AcceptedNumber, MovesOnByOneHeldAtNAndShowsAnElementEnteredBefore) {
    const AcceptCase& row = GetParam();
    LineState state = Entered(row.receivers, row.entered);
    const LineSettings settings{.supply = 220, .receivers = row.receivers, .doubleLength = true};
    EXPECT_EQ(AcceptElement(state, settings, row.k, Typed), row.next);
}

// In the full line k is MaxElements, where a step of one more would leave the array; the number
// has to be held there.
INSTANTIATE_TEST_SUITE_P(
    Rows, AcceptedNumber,
    ::testing::Values(
        AcceptCase{.name = "OnlyElementStaysOnShow",
                   .receivers = 1,
                   .entered = 0,
                   .k = 1,
                   .next = {1, true}},
        AcceptCase{.name = "LastElementStaysOnShow",
                   .receivers = 3,
                   .entered = 2,
                   .k = 3,
                   .next = {3, true}},
        AcceptCase{
            .name = "NextNotYetEntered", .receivers = 3, .entered = 1, .k = 2, .next = {3, false}},
        AcceptCase{
            .name = "NextEnteredBefore", .receivers = 5, .entered = 4, .k = 2, .next = {3, true}},
        AcceptCase{.name = "FullLine",
                   .receivers = MaxElements,
                   .entered = MaxElements - 1,
                   .k = MaxElements,
                   .next = {MaxElements, true}}),
    ::testing::PrintToStringParamName());

// An empty material means that none is chosen, which is not the same as Other: Other takes the
// resistivity from the entry's own field, while none leaves the stored one alone.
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
    // The stored 0.3 differs from the two metals' constants and from the 0.05 typed, so each
    // possible source of the result can be told apart. It is put in before accepting, on an
    // element not yet entered.
    state.ResistivityofLine(1) = row.stored;
    ElementEntry entry = Typed;
    entry.material = row.material;
    AcceptElement(state, {220, 1, true}, 1, entry);
    EXPECT_EQ(state.ResistivityofLine(1), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, Resistivity,
                         ::testing::Values(ResistivityCase{.name = "Copper",
                                                           .material = Material::Copper,
                                                           .stored = 0.3,
                                                           .expected = CopperResistivity},
                                           ResistivityCase{.name = "Aluminium",
                                                           .material = Material::Aluminium,
                                                           .stored = 0.3,
                                                           .expected = AluminiumResistivity},
                                           ResistivityCase{.name = "OtherFromItsField",
                                                           .material = Material::Other,
                                                           .stored = 0.3,
                                                           .expected = 0.05},
                                           ResistivityCase{.name = "NoneKeepsTheStored",
                                                           .material = std::nullopt,
                                                           .stored = 0.3,
                                                           .expected = 0.3}),
                         ::testing::PrintToStringParamName());

// `walk` holds the number where the walk ends, then how many messages were given on the way.
struct WalkBackCase {
    const char* name;
    int entered; // elements 1..entered
    int typed;
    WalkBack walk;
};

class ElementNumberWalkBack : public ::testing::TestWithParam<WalkBackCase> {};

// An element number may be at most one past the entered run. A number further ahead steps back one
// at a time, with a message for each step: 9 with two entered rests at 3 after 9 - 3 = 6 messages.
// A number within reach stays put with no message.
TEST_P(ElementNumberWalkBack, RestsAfterTheEnteredRunWithOneMessageAStep) {
    const WalkBackCase& row = GetParam();
    // N is MaxElements in every row, so what holds the number back is the missing entries and not
    // the count of receivers.
    EXPECT_EQ(WalkBackElementNumber(Entered(MaxElements, row.entered), row.typed), row.walk);
}

// Element 1 is the floor: with nothing entered it is allowed at once, and the walk from any higher
// number ends there.
INSTANTIATE_TEST_SUITE_P(
    Rows, ElementNumberWalkBack,
    ::testing::Values(
        WalkBackCase{.name = "OneNeedsNoPredecessor", .entered = 0, .typed = 1, .walk = {1, 0}},
        WalkBackCase{.name = "ThreeWithNothingEntered", .entered = 0, .typed = 3, .walk = {1, 2}},
        WalkBackCase{.name = "NineWithTwoEntered", .entered = 2, .typed = 9, .walk = {3, 6}},
        WalkBackCase{.name = "NextAfterTheEnteredRun", .entered = 2, .typed = 3, .walk = {3, 0}},
        WalkBackCase{.name = "InsideTheEnteredRun", .entered = 5, .typed = 2, .walk = {2, 0}},
        WalkBackCase{.name = "FiftyWithNothingEntered",
                     .entered = 0,
                     .typed = MaxElements,
                     .walk = {1, MaxElements - 1}}),
    ::testing::PrintToStringParamName());

// These three settings enter the calculation, so changing one makes the stored results stale.
TEST(LineSettings, SupplyNAndLengthFactorMakeTheResultsStale) {
    // Each change spoils the results, so every part begins from a newly calculated line; otherwise
    // the later checks for stale results would pass by themselves.
    const auto calculated = [] {
        LineState state = tests::TwoElementLine();
        RunCalculation(state, ",");
        EXPECT_TRUE(ResultsCurrent(state));
        return state;
    };
    LineState state = calculated();
    ChangeSupply(state, 230);
    EXPECT_EQ(state.VoltageofLine, 230);
    EXPECT_FALSE(ResultsCurrent(state));

    state = calculated();
    EXPECT_EQ(ChangeReceivers(state, 1), 1) << "the element number's new maximum";
    EXPECT_EQ(state.NumberofSink, 1);
    EXPECT_FALSE(ResultsCurrent(state));
    EXPECT_TRUE(state.EnteredElement[2]) << "an element beyond N keeps its entry";

    state = calculated();
    // The sample line has single length, so this is a real change of the factor from 1 to 2.
    ChangeDoubleLength(state, true);
    EXPECT_EQ(state.DoubleLength, 2);
    EXPECT_FALSE(ResultsCurrent(state));
    ChangeDoubleLength(state, false);
    EXPECT_EQ(state.DoubleLength, 1);
}

// The values repeat those of the sample line: 110 V, two receivers, single length. Each setter has
// to compare with the stored value before it marks the results stale, or confirming a field
// unchanged would cost the user a calculation.
TEST(LineSettings, TheSameSettingAgainChangesNothing) {
    // Enter in a setting's field commits it again as it stands.
    LineState state = tests::TwoElementLine();
    RunCalculation(state, ",");
    ChangeSupply(state, 110);
    EXPECT_EQ(ChangeReceivers(state, 2), 2);
    ChangeDoubleLength(state, false);
    EXPECT_TRUE(ResultsCurrent(state));
}

// The deviation is a limit the check holds the voltages against and takes no part in computing
// them, so a new limit needs no new calculation.
TEST(LineSettings, TheDeviationLeavesTheResultsCurrent) {
    LineState state = tests::TwoElementLine();
    RunCalculation(state, ",");
    ChangeDeviation(state, 15);
    EXPECT_EQ(state.DeviationofVoltage, 15);
    EXPECT_TRUE(ResultsCurrent(state));
}

// The exact text matters: commas between the choices and "или" before the last, as it reads inside
// a sentence.
TEST(LineSettings, TheDeviationsAreNamedInMenuOrder) {
    EXPECT_EQ(DeviationChoices(), "5, 10 или 15");
}

// Elements are numbered from 1, so MaxElements itself must be a valid index. Writing there must
// leave the neighbour below untouched, and unlike AcceptElement a direct write does not mark the
// element as entered.
TEST(Element, IsStoredAndReadBackAtItsNumber) {
    LineState state;
    const Element element{20000, 1000, 1000, 50, 100};
    state.Elements[MaxElements] = element;
    EXPECT_EQ(state.Elements[MaxElements], element);
    EXPECT_EQ(state.Elements[MaxElements - 1], Element{});
    EXPECT_FALSE(state.EnteredElement[MaxElements]) << "the entered mark is the caller's";
}

} // namespace
} // namespace kvarnelis
