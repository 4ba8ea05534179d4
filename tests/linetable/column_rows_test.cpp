// SPDX-License-Identifier: GPL-3.0-or-later
// The table's columns, row by row: what an input cell shows reads back,
// through paste, as the value its editor starts from.

#include "linetable/column_rows.h"

#include "core/wire_tables.h"
#include "linetable/table_block.h"
#include "linetable/table_edits.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

// A three-phase line of the standard method whose element 1 differs from
// Other()'s in every field.
LineState Line(const Element& element) {
    LineState line = tests::EmptyLine(230, 1, true);
    // The standard method brings in the cos φ, phase and neutral columns, and the three-phase
    // system lets phases B and C through: on a single-phase line a pasted B is refused.
    line.Calculation.method = Method::Standard;
    line.Calculation.system = SupplySystem::ThreePhase;
    tests::Enter(line, 1, element);
    return line;
}

// The resistivity 0,1 is neither copper's nor aluminium's, so the Material cell of this element
// shows «другой». The name holds a space and a point, which have to survive the paste.
const Element Shown{.power = 750,
                    .sinkVoltage = 230,
                    .length = 40.5,
                    .gauge = 2.5,
                    .resistivity = 0.1,
                    .powerFactor = 0.85,
                    .phase = Phase::B,
                    .neutralGauge = 4,
                    .name = "д. 7"};
// A read that wrote nothing would leave one of these values in place and fail the comparison with
// Shown. Neither element names a wire, so for the Wire column it is an empty cell that makes the
// round trip.
const Element Other{.power = 100,
                    .sinkVoltage = 220,
                    .length = 12,
                    .gauge = 1.5,
                    .resistivity = CopperResistivity,
                    .powerFactor = 1,
                    .phase = Phase::C,
                    .neutralGauge = 0,
                    .name = "иное"};

class ColumnRowsTest : public testing::TestWithParam<TableColumn> {};

// Takes the text of one column from Shown, reads it as a cell pasted over Other, applies the edit
// that comes back, and compares the result with Shown in that column.
TEST_P(ColumnRowsTest, AnInputCellReadsBackAsTheValueItShows) {
    const ColumnRow& row = RowOf(GetParam());
    // These members are called below, so the test has to stop here if one of them is null.
    ASSERT_TRUE(row.text && row.value && row.edit && row.read) << row.title;
    const LineState shown = Line(Shown);
    const PastedCell cell{1, row.column, row.text(shown, 1, ",")};
    LineState line = Line(Other);
    PastedRow pasted;
    const auto write = row.read(cell, line, pasted, ",");
    // A refused cell gives no edit, and the next line dereferences it.
    ASSERT_TRUE(write) << cell.text;
    // The last argument is Shown's own resistivity, because the text «другой» in its Material cell
    // carries no number.
    EditCell(line, 1, write->first, write->second, Shown.resistivity);
    // Value and text are both compared: two different values could round to the same text.
    EXPECT_EQ(row.value(line, 1, line.Elements[1]), row.value(shown, 1, shown.Elements[1]))
        << row.title << ": «" << cell.text << "»";
    EXPECT_EQ(row.text(line, 1, ","), cell.text);
}

using C = TableColumn;

std::string ColumnName(const testing::TestParamInfo<TableColumn>& info) {
    // Indexed by the enumerator's integer, so the names must stand in the order of TableColumn,
    // from Number at 0; a column after NeutralGauge would read past the array. GoogleTest accepts
    // only letters, digits and underscores here, which rules out the columns' own titles.
    constexpr const char* Names[] = {"Number",      "Name",        "Power",    "SinkVoltage",
                                     "Length",      "Gauge",       "Material", "Wire",
                                     "Resistivity", "PowerFactor", "Phase",    "NeutralGauge"};
    return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryInputColumn, ColumnRowsTest,
                         testing::Values(C::Name, C::Power, C::SinkVoltage, C::Length, C::Gauge,
                                         C::Material, C::Wire, C::Resistivity, C::PowerFactor,
                                         C::Phase, C::NeutralGauge),
                         ColumnName);

// The list of parameters above is written by hand. A new or moved input column fails here, which
// tells the maintainer to extend that list too.
TEST(ColumnRows, EveryInputColumnHasItsRowAbove) {
    const auto inputs = InputColumns(Method::Standard);
    EXPECT_EQ(std::vector<TableColumn>(inputs.begin(), inputs.end()),
              (std::vector{C::Name, C::Power, C::SinkVoltage, C::Length, C::Gauge, C::Material,
                           C::Wire, C::Resistivity, C::PowerFactor, C::Phase, C::NeutralGauge}));
}

TEST(ColumnRows, AWiredRowReadsBackWithItsOwnCrossSectionsAboveTheList) {
    Element wired = Shown;
    // The wire must be in the catalogue in use, since the result of the search is dereferenced at
    // once.
    wired.wire = *CatalogueInUse().Find("СИП-2 3×70+1×54,6");
    // The list of cross-sections ends at 50, so 70 can pass only as the wire's own.
    wired.gauge = 70;
    wired.resistivity = AluminiumResistivity;
    // No neutral is entered, yet the neutral's cell shows 54,6 from the wire. Pasting that cell
    // must give back the same element.
    wired.neutralGauge = 0;
    const LineState shown = Line(wired);
    std::vector<std::string> cells;
    for (const TableColumn column : InputColumns(Method::Standard))
        cells.push_back(RowOf(column).text(shown, 1, ","));
    // The indices follow InputColumns: 4 is the cross-section, 6 the wire and 10 the neutral.
    EXPECT_EQ(cells[4], "70");
    EXPECT_EQ(cells[6], "СИП-2 3×70+1×54,6");
    EXPECT_EQ(cells[10], "54,6") << "the carrier";
    LineState line = Line(Other);
    ASSERT_EQ(PasteColumns(line, {cells}, 1, InputColumns(Method::Standard), 0.1, ","),
              std::nullopt);
    EXPECT_EQ(line.Elements[1], shown.Elements[1]);

    // Only the wire's name changes, so the refusal can come from nothing else in the row.
    cells[6] = "СИП-2 3×70";
    const auto refused = PasteColumns(line, {cells}, 1, InputColumns(Method::Standard), 0.1, ",");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("стоит «СИП-2 3×70», а такого провода в каталоге нет; в нём "
                            "«СИП-2 3×16+1×25»"),
              std::string::npos)
        << *refused;
}

TEST(ColumnRows, AResultIsNeitherEditedNorPasted) {
    for (const TableColumn column :
         TableColumns({.method = Method::Standard, .protection = true})) {
        const ColumnRow& row = RowOf(column);
        // Both pointers must agree with IsInputColumn: a column with only one of them could be
        // edited but not pasted, or the reverse.
        EXPECT_EQ(IsInputColumn(column), row.edit != nullptr) << row.title;
        EXPECT_EQ(IsInputColumn(column), row.read != nullptr) << row.title;
    }
}

} // namespace
} // namespace kvarnelis
