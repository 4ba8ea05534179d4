// SPDX-License-Identifier: GPL-3.0-or-later
// Edits in the table as the editor makes them, and the row commands.

#include "linetable/table_edits.h"

#include "core/element.h"
#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "core/standard_method.h"
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// Runs the edits of the table, EditCell, FillDown and DoRowCommand, on a line of three known
// elements, and checks what changed, what did not, and whether the results still count as current.
// A, B and C differ in each of their five values, so a row that moved or was mixed with another
// shows at once. Abc builds them into a line marked as computed, so that a later ResultsCurrent
// tells whether the edit changed an input. RowCommandRefusal gives the reason a command is
// refused, and DoRowCommand must then do nothing by itself.
const Element A{100, 220, 10, 1.5, CopperResistivity};
const Element B{200, 230, 20, 2.5, AluminiumResistivity};
// The resistivity 0.05 is neither copper's nor aluminium's, which makes this the element of
// another material in the tests below.
const Element C{300, 240, 30, 4.0, 0.05};
// Both an inserted element and the first row not entered start from these values. The length of
// 0.1 is the one that sets it apart from A.
const Element Start{100, 220, 0.1, 1.5, CopperResistivity}; // the editor's start values

// Returned by value, so each call gives an untouched copy, and a test can compare its edited line
// with a new Abc(). Marking it as computed has to come last, after the elements are entered.
LineState Abc() {
    LineState line = tests::EmptyLine(220, 3, true);
    tests::Enter(line, 1, A);
    tests::Enter(line, 2, B);
    tests::Enter(line, 3, C);
    tests::MarkComputed(line);
    return line;
}

// Stops at the first element not entered. A gap left by an edit would therefore shorten the run
// and fail the comparison, as would an element too many.
std::vector<Element> EnteredRun(const LineState& line) {
    std::vector<Element> run;
    for (int k = 1; k <= MaxElements && line.EnteredElement[k]; ++k)
        run.push_back(line.Elements[k]);
    return run;
}

struct EditCase {
    // Goes into the name of the test, so it must be unique within its list and made of letters,
    // digits or underscores.
    const char* name;
    // Counted from 1. Rows 1 to 3 are entered in Abc, and 4 is the first row not entered, which an
    // edit may fill.
    int k;
    TableColumn column;
    // The type counts as well as the number: power takes an int, so 777, while length, resistivity
    // and power factor take a double, so 12.3 and 5.0. A value of the wrong type is ignored.
    CellEntry value;
    Element expected;
};

class CellEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(CellEdit, ChangesThatFieldAloneAsTheEditorWould) {
    const EditCase& row = GetParam();
    LineState line = Abc();
    line.NumberofSink = 4; // row 4 the first not entered
    // Marked again after the number of receivers changed, so that only the edit itself can make
    // the results out of date.
    tests::MarkComputed(line);
    const double otherField = 0.3; // Ohm·mm²/m, in the editor's field for another material
    EditCell(line, row.k, row.column, row.value, otherField);
    EXPECT_EQ(line.Elements[row.k], row.expected);
    EXPECT_TRUE(line.EnteredElement[row.k]);
    // Some cases end with the element they began with, such as another material chosen again, and
    // these must keep the results current. For row 4 the first condition is false, because
    // entering a new element is a change whatever its values are.
    const bool same = Abc().EnteredElement[row.k] && Abc().Elements[row.k] == row.expected;
    EXPECT_EQ(ResultsCurrent(line), same) << "only a change makes the results not current";
    for (int k = 1; k <= 3; ++k) {
        if (k != row.k) {
            EXPECT_EQ(line.Elements[k], Abc().Elements[k]) << k;
        }
    }
}

// Gauges are given by their place in the list, counted from 0: item 6 is 1.0 and item 11 is 10.
// Choosing another material for copper takes the 0.3 of the editor's field, but an element already
// of another material keeps its own 0.05.
INSTANTIATE_TEST_SUITE_P(
    Rows, CellEdit,
    ::testing::Values(EditCase{.name = "Power",
                               .k = 2,
                               .column = TableColumn::Power,
                               .value = 777,
                               .expected = {777, 230, 20, 2.5, AluminiumResistivity}},
                      EditCase{.name = "SinkVoltage",
                               .k = 1,
                               .column = TableColumn::SinkVoltage,
                               .value = 110,
                               .expected = {100, 110, 10, 1.5, CopperResistivity}},
                      EditCase{.name = "Length",
                               .k = 3,
                               .column = TableColumn::Length,
                               .value = 12.3,
                               .expected = {300, 240, 12.3, 4.0, 0.05}},
                      EditCase{.name = "GaugeItem",
                               .k = 1,
                               .column = TableColumn::Gauge,
                               .value = GaugeItem{11},
                               .expected = {100, 220, 10, 10, CopperResistivity}},
                      EditCase{.name = "ToAluminium",
                               .k = 1,
                               .column = TableColumn::Material,
                               .value = Material::Aluminium,
                               .expected = {100, 220, 10, 1.5, AluminiumResistivity}},
                      EditCase{.name = "ToOtherTakesTheEditorsField",
                               .k = 1,
                               .column = TableColumn::Material,
                               .value = Material::Other,
                               .expected = {100, 220, 10, 1.5, 0.3}},
                      EditCase{.name = "OtherStaysOther",
                               .k = 3,
                               .column = TableColumn::Material,
                               .value = Material::Other,
                               .expected = {300, 240, 30, 4.0, 0.05}},
                      EditCase{.name = "ResistivityOfCopperIsCopper",
                               .k = 3,
                               .column = TableColumn::Resistivity,
                               .value = CopperResistivity,
                               .expected = {300, 240, 30, 4.0, CopperResistivity}},
                      EditCase{.name = "NewRowTakesTheStartValues",
                               .k = 4,
                               .column = TableColumn::Length,
                               .value = 5.0,
                               .expected = {100, 220, 5, 1.5, CopperResistivity}},
                      EditCase{.name = "PowerFactor",
                               .k = 2,
                               .column = TableColumn::PowerFactor,
                               .value = 0.85,
                               .expected = {200, 230, 20, 2.5, AluminiumResistivity, 0.85}},
                      EditCase{.name = "NeutralThinnerThanThePhase",
                               .k = 1,
                               .column = TableColumn::NeutralGauge,
                               .value = GaugeItem{6},
                               .expected = {100, 220, 10, 1.5, CopperResistivity, 1, {}, 1.0}},
                      EditCase{.name = "NeutralAsThePhase",
                               .k = 1,
                               .column = TableColumn::NeutralGauge,
                               .value = SameAsPhase{},
                               .expected = A},
                      EditCase{.name = "NewRowTakesThePowerFactorAndTheStartValues",
                               .k = 4,
                               .column = TableColumn::PowerFactor,
                               .value = 0.9,
                               .expected = {100, 220, 0.1, 1.5, CopperResistivity, 0.9}}),
    ::testing::PrintToStringParamName());

TEST(CellEdit, OnlyTheFirstRowNotEnteredCanBeEdited) {
    LineState line = Abc();
    // With three elements entered and six receivers, row 4 may be filled and row 5 may not, since
    // that would leave a gap in the run.
    line.NumberofSink = 6;
    tests::MarkComputed(line);
    EXPECT_TRUE(RowEditable(line, 4));
    EXPECT_FALSE(RowEditable(line, 5));
    // EditCell is called without asking RowEditable first: it must refuse the row on its own,
    // without an error and without touching the results.
    EditCell(line, 5, TableColumn::Power, 500, 0.3);
    EXPECT_FALSE(line.EnteredElement[5]);
    EXPECT_TRUE(ResultsCurrent(line)) << "nothing happened";
    line.NumberofSink = 3;
    EXPECT_FALSE(RowEditable(line, 4)) << "beyond N";
}

TEST(CellEdit, AnItemThatIsNotThereOrAValueOfAnotherTypeChangesNothing) {
    // Three kinds of entry are refused: an item outside its list, with -1 and the size as the
    // nearest wrong ones, a value of a type the column does not take, and a value of the right
    // type that breaks a rule of the line, the catalogue or the name.
    const std::pair<TableColumn, CellEntry> edits[] = {
        {TableColumn::Gauge, GaugeItem{-1}},
        {TableColumn::Gauge, GaugeItem{static_cast<int>(GaugeList.size())}},
        {TableColumn::Gauge, 2.5},
        {TableColumn::Material, static_cast<Material>(-1)},
        {TableColumn::Material, static_cast<Material>(Materials.size())},
        {TableColumn::Material, 1},
        {TableColumn::Power, 500.0},
        {TableColumn::Length, 5},
        {TableColumn::Resistivity, GaugeItem{1}},
        {TableColumn::PowerFactor, 1},
        {TableColumn::Phase, Phase::B}, // a single-phase line has A alone
        {TableColumn::Phase, static_cast<Phase>(PhaseNames.size())},
        {TableColumn::NeutralGauge, 2.5},
        {TableColumn::NeutralGauge, GaugeItem{-1}},
        {TableColumn::Name, 5},
        {TableColumn::Wire, 5},
        {TableColumn::Wire, WireChoice{"СИП-2 3×70"}}, // no such mark
        {TableColumn::Name, std::string(MaxElementNameLength + 1, 'a')},
    };
    for (const auto& [column, value] : edits) {
        // A new line for each entry, so that a change made by one cannot hide behind another.
        LineState line = Abc();
        EditCell(line, 1, column, value, 0.3);
        EXPECT_EQ(EnteredRun(line), EnteredRun(Abc())) << static_cast<int>(column);
        EXPECT_TRUE(ResultsCurrent(line)) << static_cast<int>(column);
        // Nor does it enter the first row not entered.
        line.NumberofSink = 4;
        // Row 4 can be edited now, and a good value would enter it with the start values. The
        // value must therefore be checked before the row is filled, or a refused edit would leave
        // an element nobody entered.
        EditCell(line, 4, column, value, 0.3);
        EXPECT_FALSE(line.EnteredElement[4]) << static_cast<int>(column);
    }
}

TEST(CellEdit, ANameKeepsTheResultsAndGoesWithItsElement) {
    LineState line = Abc();
    EditCell(line, 2, TableColumn::Name, std::string("Дом 12"), 0.3);
    EXPECT_EQ(line.NameofSink(2), "Дом 12");
    EXPECT_TRUE(ResultsCurrent(line)) << "a name is no part of the calculation";
    EXPECT_EQ(CellText(line, 2, TableColumn::Name, ","), "Дом 12");
    // One that breaks the rule changes nothing.
    for (const std::string& bad : {std::string(61, 'x'), std::string("Дом\t12")}) {
        EditCell(line, 2, TableColumn::Name, bad, 0.3);
        EXPECT_EQ(line.NameofSink(2), "Дом 12");
    }
    // Exactly 60 characters are still accepted, which fixes the limit from the other side.
    EditCell(line, 2, TableColumn::Name, std::string(60, 'x'), 0.3);
    EXPECT_EQ(line.NameofSink(2), std::string(60, 'x'));
    // Inserting at 1 moves element 2 to 3, and its name must move with it instead of staying at
    // its number.
    DoRowCommand(line, RowCommand::Insert, 1);
    EXPECT_EQ(line.NameofSink(3), std::string(60, 'x'));
    EXPECT_EQ(line.NameofSink(1), "") << "an element inserted starts without a name";
    DoRowCommand(line, RowCommand::Delete, 3);
    // Goes on to the last slot and not just to the end of the run, so a copy of the name left
    // behind by the shift would be found.
    for (int k = 1; k <= MaxElements; ++k)
        EXPECT_EQ(line.NameofSink(k), "") << "element " << k;
}

TEST(CellEdit, KeepsWhatOnlyTheStandardMethodReadsAndRowCommandsCarryIt) {
    LineState line = Abc();
    // These three are set directly and not through EditCell, because the line uses the simple
    // method or not without any bearing on what must be kept: a change of power may not reset
    // them.
    line.PowerFactorofSink(2) = 0.8;
    line.PhaseofSink(2) = Phase::ABC;
    line.NeutralGaugeofLine(2) = 1.5;
    EditCell(line, 2, TableColumn::Power, 999, 0.3);
    EXPECT_EQ(line.PowerofSink(2), 999);
    EXPECT_EQ(line.PowerFactorofSink(2), 0.8);
    EXPECT_EQ(line.PhaseofSink(2), Phase::ABC);
    EXPECT_EQ(line.NeutralGaugeofLine(2), 1.5);

    // An element inserted before it moves it on, with all its values; the
    // new one starts at the defaults.
    DoRowCommand(line, RowCommand::Insert, 1);
    EXPECT_EQ(line.PowerofSink(3), 999);
    EXPECT_EQ(line.PowerFactorofSink(3), 0.8);
    EXPECT_EQ(line.PhaseofSink(3), Phase::ABC);
    EXPECT_EQ(line.NeutralGaugeofLine(3), 1.5);
    // The new element gets a power factor of 1 and no phase of its own, not the values of the
    // element that stood next to it.
    EXPECT_EQ(line.PowerFactorofSink(1), 1);
    EXPECT_EQ(line.PhaseofSink(1), std::nullopt);
}

TEST(CellEdit, OnAThreePhaseLineThePhaseIsChosenAndKeptAsRowsMove) {
    LineState line = Abc();
    line.Calculation.system = SupplySystem::ThreePhase;
    EditCell(line, 1, TableColumn::Phase, Phase::C, 0.3);
    // B is what row 2 has by its number anyway, so nothing is stored for it. Row 1 would be A by
    // its number, so its C is stored.
    EditCell(line, 2, TableColumn::Phase, Phase::B, 0.3);
    EXPECT_EQ(line.PhaseofSink(1), Phase::C);
    EXPECT_EQ(line.PhaseofSink(2), std::nullopt) << "B by its number";
    // Reads the phases as the table shows them, so a phase chosen and one that follows from the
    // number look alike. The line is captured by reference, and each call sees it as the last
    // command left it.
    const auto phases = [&line] {
        std::vector<std::string> names;
        for (int k = 1; line.EnteredElement[k]; ++k)
            names.push_back(CellText(line, k, TableColumn::Phase, ","));
        return names;
    };
    ASSERT_EQ(phases(), (std::vector<std::string>{"C", "B", "C"}));

    // The new element takes the phase of its number; the others keep theirs.
    DoRowCommand(line, RowCommand::Insert, 1);
    // The B had no phase stored, and on row 3 its number would make it C. The command must
    // therefore write the phase down when it moves an element, or the load would change phase
    // without the user asking.
    EXPECT_EQ(phases(), (std::vector<std::string>{"A", "C", "B", "C"}));
    DoRowCommand(line, RowCommand::Delete, 1);
    EXPECT_EQ(phases(), (std::vector<std::string>{"C", "B", "C"}));
    DoRowCommand(line, RowCommand::Repeat, 2);
    EXPECT_EQ(phases(), (std::vector<std::string>{"C", "B", "B", "C"})) << "a copy";
    // The range includes both ends. Row 1 is the source, and rows 2 to 4 take its C, the last
    // having it already.
    FillDown(line, TableColumn::Phase, 1, 4, 0.3);
    EXPECT_EQ(phases(), (std::vector<std::string>{"C", "C", "C", "C"}));
}

TEST(CellEdit, AValueTypedOverItselfChangesNothing) {
    // Every input cell of an entered element given its own value again, the
    // material by its item and another material by its resistivity.
    // The standard method's inputs as well, on a single-phase line and a
    // three-phase one.
    for (const TableColumn column : InputColumns(Method::Standard)) {
        // Cases 1 to 3 are the three rows on a single-phase line, and 4 to 6 the same rows on a
        // three-phase one. Case 5, for example, gives row (5 - 1) % 3 + 1 = 2.
        for (int k = 1; k <= 6; ++k) {
            LineState line = Abc();
            // Set to a known value so that the check below can show the edit has not moved it,
            // even when another row is edited.
            line.NumberofElement = 1;
            if (k > 3) {
                line.Calculation.system = SupplySystem::ThreePhase;
                // Changing the supply system is a change of input, so the line is marked again.
                // Otherwise the check after the edit could fail for a reason that is not the edit.
                tests::MarkComputed(line);
            }
            const LineState before = line;
            const int row = (k - 1) % 3 + 1;
            // CellValue must give a value of the type EditCell takes for that column. Gauge,
            // material and phase go round as choices and the rest as numbers or text, and none of
            // them may come back different.
            EditCell(line, row, column, CellValue(line, row, column), 0.3);
            EXPECT_TRUE(ResultsCurrent(line)) << ColumnTitle(column) << ", case " << k;
            EXPECT_EQ(line.NumberofElement, before.NumberofElement);
            EXPECT_EQ(EnteredRun(line), EnteredRun(before));
        }
    }
}

struct RowCase {
    const char* name;
    RowCommand command;
    int k;
    // The entered elements expected after the command, in order from the first.
    std::vector<Element> run;
    // The number of receivers expected afterwards, one more after an insertion or a copy and one
    // less after a deletion.
    int receivers;
};

class RowCommands : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowCommands, ShiftTheElementsAfterAndChangeN) {
    const RowCase& row = GetParam();
    LineState line = Abc();
    // Asserted first, since a refused command does nothing and the comparisons below would then
    // fail without saying why.
    ASSERT_EQ(RowCommandRefusal(line, row.command, row.k), std::nullopt);
    DoRowCommand(line, row.command, row.k);
    EXPECT_EQ(EnteredRun(line), row.run);
    EXPECT_EQ(line.NumberofSink, row.receivers);
    EXPECT_FALSE(ResultsCurrent(line));
}

// An insertion puts the start values at row k and moves the old element k down. A copy goes
// directly after its source: repeating 2 in A, B, C gives A, B, B, C. The first and last rows are
// included because the shift is longest and shortest there.
INSTANTIATE_TEST_SUITE_P(Rows, RowCommands,
                         ::testing::Values(RowCase{.name = "InsertFirst",
                                                   .command = RowCommand::Insert,
                                                   .k = 1,
                                                   .run = {Start, A, B, C},
                                                   .receivers = 4},
                                           RowCase{.name = "InsertMiddle",
                                                   .command = RowCommand::Insert,
                                                   .k = 2,
                                                   .run = {A, Start, B, C},
                                                   .receivers = 4},
                                           RowCase{.name = "DeleteFirst",
                                                   .command = RowCommand::Delete,
                                                   .k = 1,
                                                   .run = {B, C},
                                                   .receivers = 2},
                                           RowCase{.name = "DeleteLast",
                                                   .command = RowCommand::Delete,
                                                   .k = 3,
                                                   .run = {A, B},
                                                   .receivers = 2},
                                           RowCase{.name = "RepeatMiddle",
                                                   .command = RowCommand::Repeat,
                                                   .k = 2,
                                                   .run = {A, B, B, C},
                                                   .receivers = 4},
                                           RowCase{.name = "RepeatLast",
                                                   .command = RowCommand::Repeat,
                                                   .k = 3,
                                                   .run = {A, B, C, C},
                                                   .receivers = 4}),
                         ::testing::PrintToStringParamName());

struct RefusalCase {
    const char* name;
    RowCommand command;
    // The receivers and the entered elements are given separately because they may differ in both
    // directions, and the refusals depend on one or the other.
    int receivers;
    int entered;
    int k;
    const char* refusal;
};

class RowRefusals : public ::testing::TestWithParam<RefusalCase> {};

// The command is carried out in spite of the refusal, to show that DoRowCommand makes the same
// check itself and a caller who did not ask cannot damage the line.
TEST_P(RowRefusals, SayWhyAndChangeNothing) {
    const RefusalCase& row = GetParam();
    LineState line = tests::EmptyLine(220, row.receivers, true);
    for (int k = 1; k <= row.entered; ++k)
        tests::Enter(line, k, A);
    const LineState before = line;
    EXPECT_EQ(RowCommandRefusal(line, row.command, row.k), std::optional<std::string>(row.refusal));
    DoRowCommand(line, row.command, row.k);
    EXPECT_EQ(EnteredRun(line), EnteredRun(before));
    EXPECT_EQ(line.NumberofSink, before.NumberofSink);
}

// With 10 receivers and 50 elements entered the count has room but the slots do not, and a copy
// would push element 50 out. With two entered, row 3 is the last place where an insertion is
// allowed, so 4 is refused, while a copy is refused already at 3 because there is nothing to copy.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowRefusals,
    ::testing::Values(RefusalCase{.name = "InsertIntoAFullLine",
                                  .command = RowCommand::Insert,
                                  .receivers = 50,
                                  .entered = 50,
                                  .k = 10,
                                  .refusal = "В линии не может быть больше 50 приёмников"},
                      RefusalCase{.name = "RepeatWhenElement50IsEntered",
                                  .command = RowCommand::Repeat,
                                  .receivers = 10,
                                  .entered = 50,
                                  .k = 10,
                                  .refusal = "В линии не может быть больше 50 приёмников"},
                      RefusalCase{.name = "DeleteTheOnlyOne",
                                  .command = RowCommand::Delete,
                                  .receivers = 1,
                                  .entered = 1,
                                  .k = 1,
                                  .refusal = "В линии должен остаться хотя бы один приёмник"},
                      RefusalCase{.name = "InsertPastTheEnteredRun",
                                  .command = RowCommand::Insert,
                                  .receivers = 5,
                                  .entered = 2,
                                  .k = 4,
                                  .refusal = "Вставить элемент можно только среди введённых"},
                      RefusalCase{.name = "RepeatNotEntered",
                                  .command = RowCommand::Repeat,
                                  .receivers = 5,
                                  .entered = 2,
                                  .k = 3,
                                  .refusal = "Повторить можно только введённый элемент"},
                      RefusalCase{.name = "BeyondN",
                                  .command = RowCommand::Delete,
                                  .receivers = 3,
                                  .entered = 3,
                                  .k = 4,
                                  .refusal = "Такого элемента в линии нет"}),
    ::testing::PrintToStringParamName());

TEST(FillDown, CopiesTheTopCellAsFarAsTheRowsAreEditable) {
    LineState line = Abc();
    line.NumberofSink = 6;
    // Starts on the element of another material. Its 0.05 has to be carried along with the choice,
    // or the new rows would get the 0.3 of the editor's field.
    FillDown(line, TableColumn::Material, 3, 6, 0.3);
    EXPECT_EQ(line.ResistivityofLine(3), 0.05);
    EXPECT_EQ(line.ResistivityofLine(4), 0.05) << "another material with its value";
    EXPECT_TRUE(line.EnteredElement[4]);
    // Row 5 can be edited only once row 4 is entered, so the filling has to go from the top down.
    EXPECT_EQ(line.ResistivityofLine(5), 0.05) << "each new row entered in turn";
    EXPECT_EQ(line.PowerofSink(6), Start.power);

    // On rows already entered only the filled column changes: the lengths, powers and
    // resistivities of B and C stay, and both take the 1.5 of A.
    LineState gauges = Abc();
    FillDown(gauges, TableColumn::Gauge, 1, 3, 0.3);
    EXPECT_EQ(EnteredRun(gauges),
              (std::vector<Element>{
                  A, {200, 230, 20, 1.5, AluminiumResistivity}, {300, 240, 30, 1.5, 0.05}}));
}

TEST(FillDown, CopiesACatalogueWireWithItsCrossSectionsAndTakesItOffAgain) {
    LineState line = Abc();
    // The element was copper of 1.5 until now. Choosing the mark sets its cross-section and its
    // material too, which is why the rows filled from it are expected to be aluminium of 95.
    EditCell(line, 1, TableColumn::Wire, WireChoice{"СИП-2 3×95+1×70"}, 0.3);
    ASSERT_TRUE(line.Elements[1].wire);
    FillDown(line, TableColumn::Wire, 1, 3, 0.3);
    // Rows 2 and 3 had different gauges and materials, so equal values here can come only from the
    // wire. The ASSERT stops the test at the first row without one.
    for (int k = 2; k <= 3; ++k) {
        ASSERT_TRUE(line.Elements[k].wire) << k;
        EXPECT_EQ(line.GaugeofLine(k), 95) << k;
        EXPECT_EQ(line.ResistivityofLine(k), AluminiumResistivity) << k;
    }
    EXPECT_EQ(line.PowerofSink(3), C.power) << "the rest of the row as it was";
    // An empty choice takes the wire off. The 95 came from the catalogue and is not in the list of
    // gauges, which ends at 50, so the row needs a gauge the list can show.
    EditCell(line, 2, TableColumn::Wire, WireChoice{}, 0.3);
    EXPECT_FALSE(line.Elements[2].wire);
    EXPECT_EQ(line.GaugeofLine(2), 50) << "the thickest of the list not above its own";
}

TEST(CellEdit, KeepsTheLinesSettingsAndClearsANeutralBackToThePhases) {
    // Both values of the setting are tried, since with one alone an edit that always wrote that
    // value would pass unnoticed.
    for (const int length : {1, 2}) {
        LineState line = Abc();
        line.DoubleLength = length;
        line.NeutralGaugeofLine(2) = 1.5;
        // A neutral as thick as the phase is stored as 0 and not as a copy of the phase's gauge,
        // so it goes on following the phase when that is changed.
        EditCell(line, 2, TableColumn::NeutralGauge, SameAsPhase{}, 0.3);
        EXPECT_EQ(line.NeutralGaugeofLine(2), 0) << "as thick as the phase again";
        EXPECT_EQ(line.DoubleLength, length) << "an edit leaves the double length as it was";
    }
    // A value of another type on the row not yet entered enters nothing.
    LineState line = Abc();
    line.NumberofSink = 4;
    EditCell(line, 4, TableColumn::NeutralGauge, 2.5, 0.3);
    EXPECT_FALSE(line.EnteredElement[4]);
}

TEST(RowCommandEdges, WorkAtTheEdgesOfTheLine) {
    // The first of all on an empty line, and at the first row not entered.
    LineState empty = tests::EmptyLine(220, 1, true);
    // With nothing entered, row 1 is itself the first row not entered, so an insertion there is
    // allowed and must also set the flag that the line has data.
    DoRowCommand(empty, RowCommand::Insert, 1);
    EXPECT_TRUE(empty.EnteredElement[1]);
    EXPECT_TRUE(empty.DataEntered);
    LineState line = Abc();
    line.NumberofSink = 4;
    // Inserting at the first row not entered adds to the end of the run. Nothing is moved, but the
    // receivers still grow from 4 to 5.
    EXPECT_EQ(RowCommandRefusal(line, RowCommand::Insert, 4), std::nullopt);
    DoRowCommand(line, RowCommand::Insert, 4);
    EXPECT_TRUE(line.EnteredElement[4]);
    EXPECT_EQ(line.NumberofSink, 5);
    // Two elements may become one.
    LineState two = tests::TwoElementLine();
    // The last receiver is the one that cannot be deleted, so with two the command is still
    // allowed.
    EXPECT_EQ(RowCommandRefusal(two, RowCommand::Delete, 2), std::nullopt);

    // A full line: nothing grows it, and a deletion empties the last slot.
    LineState full = tests::EmptyLine(220, MaxElements, true);
    full.Calculation.system = SupplySystem::ThreePhase;
    for (int k = 1; k <= 3; ++k)
        tests::Enter(full, k, A);
    // Only three elements are entered, so there are free slots, but the number of receivers is
    // already 50 and an insertion would have to raise it.
    EXPECT_EQ(RowCommandRefusal(full, RowCommand::Insert, 1),
              "В линии не может быть больше 50 приёмников")
        << "N at its most, with elements still to enter";
    for (int k = 4; k <= MaxElements; ++k)
        tests::Enter(full, k, B);
    // Read before the deletion. B has no phase of its own, so this one comes from the number 50,
    // and after the move to 49 the number would give another.
    const Phase last = PhaseOf(full, MaxElements);
    DoRowCommand(full, RowCommand::Delete, 1);
    EXPECT_EQ(full.NumberofSink, MaxElements - 1);
    EXPECT_FALSE(full.EnteredElement[MaxElements]);
    // After the shift the last slot must be emptied and not only marked as not entered, or the
    // values of the old element 50 would stay in it as a second copy.
    EXPECT_EQ(full.PowerofSink(MaxElements), 0);
    EXPECT_EQ(PhaseOf(full, MaxElements - 1), last) << "the last element keeps its phase";
}

} // namespace
} // namespace kvarnelis
