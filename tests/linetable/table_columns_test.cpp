// SPDX-License-Identifier: GPL-3.0-or-later
// The table's cells: the input with its fields' decimals, the results as
// the result listing rounds them, and the rows the check would report.

#include "linetable/table_columns.h"

#include "core/commands.h"
#include "core/ladder.h"
#include "core/listings.h"
#include "core/number_text.h"
#include "core/wire_tables.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

std::vector<std::string> Row(const LineState& line, int k, std::string_view separator = ",") {
    std::vector<std::string> cells;
    for (const TableColumn column : TableColumns(line))
        cells.push_back(CellText(line, k, column, separator));
    return cells;
}

TEST(TableColumns, ShowTheInputAndTheResultsOfEachRow) {
    LineState line = tests::ThreeElementLine(); // 110 V: 5, 2,5, 1,25 A; 55, 27,5, 25 V
    line.DeviationofVoltage = 5;
    using Cells = std::vector<std::string>;
    EXPECT_EQ(Row(line, 3), (Cells{"3", "605", "110", "20,0", "1,0", "другой", "0,1000", "", "", "",
                                   "", "", "", ""}))
        << "no results before the calculation";
    ComputeLadder(line);
    line.Calculated = true;
    EXPECT_EQ(Row(line, 1), (Cells{"1", "550", "110", "10,0", "1,0", "другой", "1,1000", "5,00",
                                   "не проверяется", "", "55,00", "55,00", "50,00", "-49,50"}));
    EXPECT_EQ(Row(line, 3, ".")[10], "25.00") << "the separator given";
    EXPECT_TRUE(RowHasProblem(line, 3));
}

TEST(TableColumns, ResultsMatchTheListingAndTheLoadIsOfThePermissibleCurrent) {
    LineState line = tests::CopperOverloadLine(); // 22 V, over 20 A on 1,5 mm² copper
    RunCalculation(line, ",");
    const std::string listing = AnswerListing(line);
    const std::string voltage = CellText(line, 1, TableColumn::Voltage, ".");
    EXPECT_NE(listing.find(voltage), std::string::npos) << listing;
    EXPECT_EQ(CellText(line, 1, TableColumn::Material, ","), "Медь");
    EXPECT_EQ(CellText(line, 1, TableColumn::Resistivity, ","), "0,0175");
    EXPECT_EQ(CellText(line, 1, TableColumn::Permissible, ","), "19");
    const double load = 100 * line.CurrentofLine[1] / 19;
    EXPECT_EQ(CellText(line, 1, TableColumn::Load, "."), Fixed2(load));
    EXPECT_TRUE(RowHasProblem(line, 1)) << "too hot";

    line.Calculated = false;
    EXPECT_FALSE(RowHasProblem(line, 1)) << "judged only while the results are current";
    EXPECT_EQ(CellText(line, 1, TableColumn::Current, ","), "");
}

TEST(TableColumns, RowsNotEnteredShowOnlyTheirNumber) {
    LineState line = tests::EmptyLine(220, 3, true);
    tests::Enter(line, 1, {100, 220, 0.1, 1.5, CopperResistivity});
    EXPECT_EQ(FirstUnentered(line), 2);
    EXPECT_EQ(CellText(line, 2, TableColumn::Number, ","), "2");
    EXPECT_EQ(CellText(line, 2, TableColumn::Power, ","), "");
    EXPECT_EQ(ColumnTitle(TableColumn::Resistivity), "Уд. сопротивление, Ом·мм.кв/м");
}

} // namespace
} // namespace kvarnelis
