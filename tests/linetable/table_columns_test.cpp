// SPDX-License-Identifier: GPL-3.0-or-later
// The table's cells: the input with its fields' decimals, the results as
// the result listing rounds them, and the rows the check would report.

#include "linetable/table_columns.h"

#include "core/number_text.h"
#include "core/protection.h"

#include "core/commands.h"
#include "core/ladder.h"
#include "core/line_check.h"
#include "core/listings.h"
#include "core/number_text.h"
#include "core/wire_tables.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

// The texts of row k in the order of the table. TableColumns depends on the line's settings, so
// the number of cells and the meaning of an index change with the method.
std::vector<std::string> Row(const LineState& line, int k, std::string_view separator = ",") {
    std::vector<std::string> cells;
    for (const TableColumn column : TableColumns(line))
        cells.push_back(CellText(line, k, column, separator));
    return cells;
}

TEST(TableColumns, ShowTheInputAndTheResultsOfEachRow) {
    LineState line = tests::ThreeElementLine(); // 110 V: 5, 2,5, 1,25 A; 55, 27,5, 25 V
    // The margin in the last column is measured from this permitted deviation in percent.
    line.DeviationofVoltage = 5;
    using Cells = std::vector<std::string>;
    EXPECT_EQ(Row(line, 3), (Cells{"3", "", "605", "110", "20,0", "1,0", "другой", "", "0,1000", "",
                                   "", "", "", "", "", ""}))
        << "no results before the calculation";
    // The result cells stay empty until the line counts as calculated, so the ladder alone is not
    // enough and the line is marked after it.
    ComputeLadder(line);
    tests::MarkComputed(line);
    // Row 1 by hand: 550 VA at 110 V is 5 A; 110 - 55 V on the receiver is a drop of 55 V, or 50
    // %; the permitted 5 % is 5,5 V, which leaves a margin of 5,5 - 55 = -49,5 V. With a
    // resistivity of neither copper nor aluminium the permissible current is not checked and the
    // load stays empty.
    EXPECT_EQ(Row(line, 1),
              (Cells{"1", "", "550", "110", "10,0", "1,0", "другой", "", "1,1000", "5,00",
                     "не проверяется", "", "55,00", "55,00", "50,00", "-49,50"}));
    // Index 12 is the voltage on the receiver in this method's table.
    EXPECT_EQ(Row(line, 3, ".")[12], "25.00") << "the separator given";
    EXPECT_TRUE(RowHasProblem(line, 3));
    EXPECT_FALSE(RowHasProblem(line, 4)) << "no row beyond N";
    // Rows are counted from 1, so 0 must be answered without looking at an element.
    EXPECT_FALSE(RowHasProblem(line, 0));
}

TEST(TableColumns, ResultsMatchTheListingAndTheLoadIsOfThePermissibleCurrent) {
    LineState line = tests::CopperOverloadLine(); // 22 V, over 20 A on 1,5 mm² copper
    RunCalculation(line, ",");
    const std::string listing = AnswerListing(line);
    // The point is used because the listing is searched for this very text.
    const std::string voltage = CellText(line, 1, TableColumn::Voltage, ".");
    EXPECT_NE(listing.find(voltage), std::string::npos) << listing;
    EXPECT_EQ(CellText(line, 1, TableColumn::Material, ","), "Медь");
    EXPECT_EQ(CellText(line, 1, TableColumn::Resistivity, ","), "0,0175");
    EXPECT_EQ(CellText(line, 1, TableColumn::Permissible, ","), "19");
    // 19 A is the permissible current of 1,5 mm² copper, as the cell above shows. More than 20 A
    // therefore gives a load above 105 %.
    const double load = 100 * line.CurrentofLine[1] / 19;
    EXPECT_EQ(CellText(line, 1, TableColumn::Load, "."), Fixed2(load));
    EXPECT_TRUE(RowHasProblem(line, 1)) << "too hot";

    // The computed numbers remain in the line; only the flag says they no longer belong to the
    // input, and that alone must empty the cells and clear the mark.
    line.Calculated = false;
    EXPECT_FALSE(RowHasProblem(line, 1)) << "judged only while the results are current";
    EXPECT_EQ(CellText(line, 1, TableColumn::Current, ","), "");
}

// A three-phase line of three houses: B's neutral thinner than its phase,
// C a three-phase receiver at cos φ 0,8.
LineState ThreeHouses() {
    LineState line = tests::EmptyLine(230, 3, true);
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    tests::Enter(line, 1, {5000, 230, 30, 10, AluminiumResistivity});
    // The phase is left unset here and in row 1. The cells checked further down show A for row 1
    // and B for row 2, so an unset phase is shown as the one the row falls on.
    tests::Enter(line, 2, {4000, 230, 20, 4, CopperResistivity, 1, {}, 2.5, "Дом 2"});
    tests::Enter(line, 3, {9000, 400, 25, 4, CopperResistivity, 0.8, Phase::ABC});
    return line;
}

TEST(TableColumns, TheStandardMethodShowsItsInputsAndTheNeutralsCurrent) {
    LineState line = ThreeHouses();
    std::vector<std::string_view> titles;
    for (const TableColumn column : TableColumns(line))
        titles.push_back(ColumnTitle(column));
    // The whole list is compared, so a column that is added, moved or renamed fails here first.
    // The indices used in the other tests rest on this order.
    EXPECT_EQ(titles, (std::vector<std::string_view>{"№",
                                                     "Название",
                                                     "Мощность, ВА",
                                                     "Напряжение, В",
                                                     "Длина, м",
                                                     "Сечение, мм.кв.",
                                                     "Материал",
                                                     "Провод",
                                                     "Уд. сопротивление, Ом·мм.кв/м",
                                                     "cos φ",
                                                     "Фаза",
                                                     "Сечение N, мм.кв.",
                                                     "Ток участка, А",
                                                     "Ток N, А",
                                                     "Допустимый ток, А",
                                                     "Загрузка, %",
                                                     "Напряжение на приёмнике, В",
                                                     "Падение, В",
                                                     "Падение, %",
                                                     "Запас, В"}));
    RunCalculation(line, ",");
    using Cells = std::vector<std::string>;
    // Reads only the input columns, so index 8 is cos φ, 9 the phase and 10 the neutral, without
    // the number column in front.
    const auto inputs = [&line](int k) {
        Cells cells;
        for (const TableColumn column : InputColumns(Method::Standard))
            cells.push_back(CellText(line, k, column, ","));
        return cells;
    };
    // A neutral of 0 is shown as an empty cell, not as a zero.
    EXPECT_EQ(inputs(1), (Cells{"", "5000", "230", "30,0", "10,0", "Алюминий", "", "0,0271", "1,00",
                                "A", ""}));
    EXPECT_EQ(inputs(2), (Cells{"Дом 2", "4000", "230", "20,0", "4,0", "Медь", "", "0,0175", "1,00",
                                "B", "2,5"}));
    EXPECT_EQ(inputs(3)[8], "0,80");
    EXPECT_EQ(inputs(3)[9], "ABC");
    // The results are the standard method's: the largest phase current.
    EXPECT_EQ(CellText(line, 1, TableColumn::Current, "."), Fixed2(line.CurrentofLine[1]));
    EXPECT_EQ(CellText(line, 1, TableColumn::NeutralCurrent, "."),
              Fixed2(line.NeutralCurrentofLine[1]));
    // Makes sure the comparison before it was not of two zeros, as a balanced line would give.
    EXPECT_GT(line.NeutralCurrentofLine[1], 1) << "unbalanced";
    EXPECT_EQ(CellText(line, 3, TableColumn::Voltage, "."), Fixed2(line.VoltageonSink[3]));
    // A column the method does not have gives -1, so a caller must check before using the index.
    EXPECT_EQ(ColumnIndex({.method = Method::Simple}, TableColumn::NeutralCurrent), -1);
    EXPECT_EQ(ColumnIndex({.method = Method::Standard}, TableColumn::NeutralCurrent), 13);
}

TEST(TableColumns, AnOverheatedNeutralMarksItsRow) {
    // 22 A on one phase: its 2,5 mm² copper carries 27 A, its 1,5 mm²
    // neutral 19 A.
    LineState line = tests::EmptyLine(230, 1, true);
    line.Calculation.method = Method::Standard;
    // 5060 VA at 230 V is 22 A. One metre of wire drops only about 0,4 V, so the heat alone can
    // mark the row.
    tests::Enter(line, 1, {5060, 230, 1, 2.5, CopperResistivity, 1, {}, 1.5});
    RunCalculation(line, ",");
    // SectionOverheated does not count the neutral, so the mark on the row has to come from a
    // check of its own.
    EXPECT_FALSE(SectionOverheated(line, 1));
    EXPECT_TRUE(RowHasProblem(line, 1));
    // A zero neutral means one as thick as the phase wire, and 2,5 mm² carries the 22 A. The line
    // is calculated again so that the mark is judged on current results.
    line.NeutralGaugeofLine(1) = 0;
    RunCalculation(line, ",");
    EXPECT_FALSE(RowHasProblem(line, 1)) << "the neutral as thick as the phase";
}

TEST(TableColumns, AThinNeutralAndTheFaultLoopShowTheirDigits) {
    LineState line = ThreeHouses();
    line.NeutralGaugeofLine(2) = 0.5;
    // The impedance of the fault loop is worked out for a protective device, so one is set before
    // the calculation.
    line.Calculation.protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 16};
    RunCalculation(line, ",");
    EXPECT_EQ(CellText(line, 2, TableColumn::NeutralGauge, ","), "0,5");
    // Ohm to the thousandth, as the fault loop is read.
    EXPECT_EQ(CellText(line, 1, TableColumn::LoopImpedance, "."),
              FixedText(line.LoopImpedanceofSink[1], 3, "."));
    // The point and three digits after it: if the point is at index 1, the text is 5 characters
    // long.
    EXPECT_EQ(CellText(line, 1, TableColumn::LoopImpedance, ".").size(),
              CellText(line, 1, TableColumn::LoopImpedance, ".").find('.') + 4);
}

TEST(TableColumns, AreCountedInWords) {
    // The last two digits decide the form: 11, 12, 14 and 111 take «столбцов» although 1, 2 and 4
    // do not, while 21 follows 1, and 22 and 704 follow 2 and 4.
    const std::pair<std::size_t, const char*> counts[] = {
        {1, "1 столбец"},    {2, "2 столбца"},    {4, "4 столбца"},    {5, "5 столбцов"},
        {11, "11 столбцов"}, {12, "12 столбцов"}, {14, "14 столбцов"}, {21, "21 столбец"},
        {22, "22 столбца"},  {25, "25 столбцов"}, {0, "0 столбцов"},   {111, "111 столбцов"},
        {704, "704 столбца"}};
    for (const auto& [count, words] : counts)
        EXPECT_EQ(ColumnsText(count), words);
}

TEST(TableColumns, RowsNotEnteredShowOnlyTheirNumber) {
    LineState line = tests::EmptyLine(220, 3, true);
    EXPECT_EQ(FirstUnentered(line), 1);
    tests::Enter(line, 1, {100, 220, 0.1, 1.5, CopperResistivity});
    EXPECT_EQ(FirstUnentered(line), 2);
    LineState full = tests::EmptyLine(220, MaxElements, true);
    for (int k = 1; k <= MaxElements; ++k)
        tests::Enter(full, k, {100, 220, 0.1, 1.5, CopperResistivity});
    // There is no unentered row to return here, so a caller must not use the result as an index
    // without comparing it with MaxElements.
    EXPECT_EQ(FirstUnentered(full), MaxElements + 1) << "past the last when every one is";
    // Row 2 lies within N but has no data: its number is shown, and its power is empty rather than
    // 0.
    EXPECT_EQ(CellText(line, 2, TableColumn::Number, ","), "2");
    EXPECT_EQ(CellText(line, 2, TableColumn::Power, ","), "");
    EXPECT_EQ(ColumnTitle(TableColumn::Resistivity), "Уд. сопротивление, Ом·мм.кв/м");
}

} // namespace
} // namespace kvarnelis
