// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands without a window: what each requires, says, shows
// and changes.

#include "core/commands.h"

#include "core/listings.h"
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kvarnelis {
namespace {

using tests::PrintTo;

using tests::Enter;

// Expected messages are spelled out here in full and compared as exact text, so a change of
// wording in the commands must be made here too.
constexpr const char* NoProblem = "Проблем на участках линии не обнаружено";
constexpr const char* NothingEntered =
    "Для выполнения расчётов необходимо ввести данные хотя бы для одного элемента";
constexpr const char* NotAllEntered = "Необходимо задать параметры всех приёмников энергии";

// Keeps just the message of the outcome. No value means the check said nothing at all, which is a
// different answer from NoProblem.
std::optional<std::string> Check(const LineState& state) {
    return RunCheck(state).message;
}

// The expected input listing is built after the calculation has run, so the test also requires
// that calculating leaves whatever LineListing prints unchanged.
TEST(Calculation, ShowsTheInputListingThenTheResultsThenReportsSuccess) {
    LineState state = tests::TwoElementLine();
    const Outcome outcome = RunCalculation(state, ",");

    EXPECT_TRUE(ResultsCurrent(state));
    EXPECT_EQ(outcome.message, "Расчет выполнен");
    EXPECT_EQ(outcome.inputListing, LineListing(state, ","));
    // Four heading lines, then one line per receiver, joined by line breaks with none after the
    // last.
    EXPECT_EQ(outcome.resultListing, "Напряжение питающей сети 110В\n"
                                     "Количество приёмников энергии - 2\n"
                                     "Двойная длина провода не учитывается\n"
                                     "Общий ток приблизительно - 5.00А\n"
                                     "Напряжение на приёмнике энергии №1 = 55.00В\n"
                                     "Напряжение на приёмнике энергии №2 = 50.00В");
}

// Each row enters fewer elements than the line has receivers. With none entered the refusal is
// NothingEntered; with some but not all it is NotAllEntered.
struct RefusalCase {
    const char* name;
    int receivers;
    int entered; // elements 1..entered are entered
    const char* message;
};

class RefusedCalculation : public ::testing::TestWithParam<RefusalCase> {};

// The whole Outcome is compared, so besides the message both listings must be absent. A refusal
// keeps the old numbers in place but leaves them not current, which is what later silences the
// check.
TEST_P(RefusedCalculation, ShowsItsMessageAndChangesNoResult) {
    const RefusalCase& refusal = GetParam();
    LineState state = tests::EmptyLine(110, refusal.receivers, false);
    for (int i = 1; i <= refusal.entered; ++i)
        Enter(state, i, {550, 110, 10, 1.0, 1.1});
    // A recognisable number, put in by hand after the elements are entered: if the refused
    // calculation wrote or cleared any current of section 1, 3.5 would be gone.
    state.CurrentofLine[1] = 3.5;
    tests::MarkComputed(state);

    EXPECT_EQ(RunCalculation(state, ","), Outcome{.message = refusal.message});
    EXPECT_EQ(state.CurrentofLine[1], 3.5);
    EXPECT_FALSE(ResultsCurrent(state));
}

// The gap stands at the first element or at the last. Fifty receivers with 49 entered shows that
// the search for a missing element goes right to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Preconditions, RefusedCalculation,
    ::testing::Values(
        RefusalCase{
            .name = "NothingEntered", .receivers = 1, .entered = 0, .message = NothingEntered},
        RefusalCase{
            .name = "FirstOfThreeMissing", .receivers = 3, .entered = 0, .message = NothingEntered},
        RefusalCase{
            .name = "LastOfThreeMissing", .receivers = 3, .entered = 2, .message = NotAllEntered},
        RefusalCase{.name = "LastOfFiftyMissing",
                    .receivers = 50,
                    .entered = 49,
                    .message = NotAllEntered}),
    ::testing::PrintToStringParamName());

// Fills the elements from 1 to MaxElements, so a loop or an array that stops one short shows up at
// the last receiver.
TEST(Calculation, HandlesAFullLineOfFiftyElements) {
    LineState state = tests::EmptyLine(1000, MaxElements, true);
    for (int i = 1; i <= MaxElements; ++i)
        Enter(state, i, {20000, 1000, 1000, 0.1, 100});
    // value() throws when there is no listing, so a refused calculation fails the test here and
    // nothing below it runs.
    const std::string results = RunCalculation(state, ",").resultListing.value();
    EXPECT_TRUE(ResultsCurrent(state));
    // Four heading lines and one per receiver, with no line break after the last, give 4 + N - 1
    // breaks: 53 for fifty receivers.
    EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 3 + MaxElements);
    for (int i = 1; i <= MaxElements; ++i) {
        EXPECT_GT(state.CurrentofLine[i], 0) << i;
        EXPECT_LT(state.VoltageonSink[i], 1000) << i;
    }
}

// Listing asks for less than calculating. One of three elements would be too few for
// RunCalculation, but any entry at all is enough to list.
TEST(InputListingCommand, ShowsTheListingOnceAnythingIsEntered) {
    LineState state = tests::EmptyLine(220, 3, true);
    EXPECT_EQ(ShowInputListing(state, ","), Outcome{.message = "Данные не введены"});

    // Two of three entered: listed as they stand, with no calculation.
    Enter(state, 1, {100, 220, 1, 1.5, CopperResistivity});
    Enter(state, 2, {100, 220, 1, 1.5, CopperResistivity});
    // Equality with an Outcome holding just the input listing also proves that there is no message
    // and no result listing.
    EXPECT_EQ(ShowInputListing(state, ","), Outcome{.inputListing = LineListing(state, ",")});
    EXPECT_FALSE(ResultsCurrent(state));
}

// Both kinds of problem come in one message, voltage first and heating second, each ending in a
// line break.
TEST(CheckCommand, ShowsTheReportOrWordOfNoProblem) {
    LineState state = tests::CopperOverloadLine();
    RunCalculation(state, ",");
    EXPECT_EQ(
        RunCheck(state),
        Outcome{.message =
                    "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"
                    "Перегрев медного провода на участке №1, ток 20.28А сечение 1.50мм.кв\n"});

    // The deviation is raised to 15 after the calculation, and the check still answers: it judges
    // stored voltages by the limit in force when it runs, with no new calculation needed.
    state = tests::OneElementLine();
    RunCalculation(state, ",");
    state.DeviationofVoltage = 15;
    EXPECT_EQ(Check(state), NoProblem);
}

// The stored numbers are still there and would give a report; clearing the flag alone must silence
// the check. An empty Outcome is expected, not NoProblem, which would vouch for results that are
// out of date.
TEST(CheckCommand, SaysNothingWithoutCurrentResults) {
    LineState state = tests::CopperOverloadLine();
    RunCalculation(state, ",");
    state.Calculated = false;
    EXPECT_EQ(RunCheck(state), Outcome{});
}

TEST(CheckCommand, SaysNothingAfterARefusedCalculation) {
    // With no calculation completed every stored voltage is 0: judging them
    // would report every receiver.
    LineState state = tests::EmptyLine(220, 3, true);
    Enter(state, 1, {100, 220, 1, 1.5, CopperResistivity});
    ASSERT_EQ(RunCalculation(state, ",").message, NotAllEntered);
    EXPECT_EQ(Check(state), std::nullopt);

    // Now with good results from an earlier calculation. The assertion first proves that the check
    // speaks; then N grows to 3 with no third element entered, the calculation is refused, and the
    // check must fall silent although the old voltages remain.
    state = tests::TwoElementLine();
    RunCalculation(state, ",");
    ASSERT_NE(Check(state), std::nullopt);
    state.NumberofSink = 3;
    RunCalculation(state, ",");
    EXPECT_EQ(Check(state), std::nullopt);
}

// Choosing the standard method adds no refusal of its own. With element 1 cleared the line is
// incomplete, and the answer must equal the calculation's, so the two commands cannot come to
// disagree on what a ready line is.
TEST(SelectionRefusal, IsWhatTheCalculationNeedsByEitherMethod) {
    LineState state = tests::ThreeElementLine();
    EXPECT_EQ(SelectionRefusal(state), std::nullopt);
    state.Calculation.method = Method::Standard;
    EXPECT_EQ(SelectionRefusal(state), std::nullopt);
    state.EnteredElement[1] = false;
    EXPECT_EQ(SelectionRefusal(state), CalculationRefusal(state));
}

// Each setting is first moved off its starting value, deviation to 15 and length factor to 1, so
// that the return to 5 and 2 can be seen. Clearing the entered marks is enough to start anew;
// powers, currents and the supply are left as they were.
TEST(StartLine, ForgetsTheEntryButKeepsWhatWasStored) {
    LineState state = tests::ThreeElementLine();
    RunCalculation(state, ",");
    state.DeviationofVoltage = 15;
    state.DoubleLength = 1;
    state.LineTitle = "Линия 3";
    state.LineObject = "Цех №2";
    state.Project.checkedBy = "Марков П. Д.";
    state.NameofSink(2) = "Дом 2";
    // Names are cleared over the whole array, not just over the entered elements: this one lies
    // far beyond the three entered and must go too.
    state.NameofSink(MaxElements) = "past the entered run";
    const double current = state.CurrentofLine[1];

    StartLine(state);
    EXPECT_EQ(state.LineTitle, "") << "a new line has no name";
    EXPECT_EQ(state.LineObject, "");
    EXPECT_EQ(state.Project, ProjectParticulars{}) << "nor particulars";
    // An element entered anew starts without the name of the one before.
    for (int i = 1; i <= MaxElements; ++i)
        EXPECT_EQ(state.NameofSink(i), "") << i;
    EXPECT_FALSE(state.DataEntered);
    EXPECT_FALSE(ResultsCurrent(state));
    EXPECT_EQ(state.DeviationofVoltage, 5);
    EXPECT_EQ(state.DoubleLength, 2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(state.EnteredElement[i]) << i;
    EXPECT_EQ(state.PowerofSink(3), 605) << "the stored input stays";
    EXPECT_EQ(state.CurrentofLine[1], current) << "the stored results stay";
    EXPECT_EQ(state.VoltageofLine, 110) << "the window sets the supply from its control";
}

// Here no unentered element follows the run, so clearing has to stop at MaxElements by itself and
// still include that last element.
TEST(StartLine, ClearsTheEntryRunFromElementOneToItsEnd) {
    LineState state = tests::EmptyLine(220, MaxElements, true);
    for (int i = 1; i <= MaxElements; ++i)
        Enter(state, i, {100, 220, 1, 1.5, CopperResistivity});
    StartLine(state);
    for (int i = 1; i <= MaxElements; ++i)
        EXPECT_FALSE(state.EnteredElement[i]) << i;
}

} // namespace
} // namespace kvarnelis
