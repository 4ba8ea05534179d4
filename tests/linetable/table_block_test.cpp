// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks pasted from a spreadsheet: what a good block puts into the line,
// and the one message that a bad block gives, with nothing changed.

#include "linetable/table_block.h"

#include "core/element.h"
#include "core/line_steps.h"
#include "core/wire_tables.h"
#include "linetable/table_columns.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

using tests::PrintTo;

LineState TwoCopper() {
    LineState line = tests::EmptyLine(220, 2, true);
    tests::Enter(line, 1, {100, 220, 10, 1.5, CopperResistivity});
    tests::Enter(line, 2, {200, 220, 20, 1.5, CopperResistivity});
    return line;
}

std::optional<std::string> Paste(LineState& line, std::string_view text, int k, int column) {
    return PasteBlock(line, SplitRows(text, '\t'), k, column, 0.3, ",");
}

struct GoodCase {
    const char* name;
    const char* text;
    int k;
    int column;
    std::vector<Element> run; // elements 1.. after the paste
    int receivers;
};

class GoodBlock : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodBlock, GoesIntoTheLine) {
    const GoodCase& row = GetParam();
    LineState line = TwoCopper();
    ASSERT_EQ(Paste(line, row.text, row.k, row.column), std::nullopt);
    std::vector<Element> run;
    for (int k = 1; line.EnteredElement[k]; ++k)
        run.push_back(ElementAt(line, k));
    EXPECT_EQ(run, row.run);
    EXPECT_EQ(line.NumberofSink, row.receivers);
}

const Element One{100, 220, 10, 1.5, CopperResistivity};
const Element Two{200, 220, 20, 1.5, CopperResistivity};

INSTANTIATE_TEST_SUITE_P(
    Rows, GoodBlock,
    ::testing::Values(
        GoodCase{"OneCell", "750", 2, 1, {One, {750, 220, 20, 1.5, CopperResistivity}}, 2},
        GoodCase{
            "WholeRowsWithCommaAndPoint",
            "500\t230\t12,5\t2,5\tАлюминий\r\n600\t230\t7.5\t4\tМедь\r\n",
            1,
            1,
            {{500, 230, 12.5, 2.5, AluminiumResistivity}, {600, 230, 7.5, 4, CopperResistivity}},
            2},
        GoodCase{"RowsBeyondNRaiseIt",
                 "10\n20\n30",
                 2,
                 3,
                 {One,
                  {200, 220, 10, 1.5, CopperResistivity},
                  {100, 220, 20, 1.5, CopperResistivity},
                  {100, 220, 30, 1.5, CopperResistivity}},
                 4},
        GoodCase{"MaterialAsAResistivity", "0,05", 1, 5, {{100, 220, 10, 1.5, 0.05}, Two}, 2},
        GoodCase{
            "OtherWithItsResistivity", "другой\t0,12", 2, 5, {One, {200, 220, 20, 1.5, 0.12}}, 2},
        GoodCase{"AnEmptyResistivityForCopper",
                 "Алюминий\t",
                 2,
                 5,
                 {One, {200, 220, 20, 1.5, AluminiumResistivity}},
                 2},
        GoodCase{"TheNumberColumnIsSkipped",
                 "2\t900",
                 2,
                 0,
                 {One, {900, 220, 20, 1.5, CopperResistivity}},
                 2},
        GoodCase{"DigitGroupsWithNoBreakSpace",
                 "12\xC2\xA0"
                 "000",
                 1,
                 1,
                 {{12000, 220, 10, 1.5, CopperResistivity}, Two},
                 2}),
    ::testing::PrintToStringParamName());

struct BadCase {
    const char* name;
    const char* text;
    int k;
    int column;
    const char* message;
};

class BadBlock : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBlock, GivesOneMessageAndChangesNothing) {
    const BadCase& row = GetParam();
    LineState line = TwoCopper();
    EXPECT_EQ(Paste(line, row.text, row.k, row.column), std::optional<std::string>(row.message));
    EXPECT_EQ(InputsOf(line), InputsOf(TwoCopper()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadBlock,
    ::testing::Values(
        BadCase{"OutOfRange", "100\t220\t1000,5", 2, 1,
                "В строке №2, в столбце «Длина, м» стоит «1000,5», а длина провода бывает от 0,1 "
                "до 1000 м"},
        BadCase{"TooManyDecimals", "1,25", 1, 3,
                "В строке №1, в столбце «Длина, м» стоит «1,25», а длина провода задаётся с "
                "точностью до 0,1 м"},
        BadCase{"NotANumber", "много", 1, 1,
                "В строке №1, в столбце «Мощность, ВА» стоит «много», а мощность приёмника "
                "задаётся числом"},
        BadCase{"NotWhole", "100,5", 1, 1,
                "В строке №1, в столбце «Мощность, ВА» стоит «100,5», а мощность приёмника бывает "
                "целым от 1 до 20000 ВА"},
        BadCase{"GaugeNotInTheList", "3", 1, 4,
                "В строке №1, в столбце «Сечение, мм.кв.» стоит «3», а сечение провода выбирается "
                "из списка: "
                "0,1, 0,22, 0,35, 0,4, 0,5, 0,75, 1, 1,5, 2,5, 4, 6, 10, 16, 25, 35, 50 мм.кв."},
        BadCase{"UnknownMaterial", "железо", 1, 5,
                "В строке №1, в столбце «Материал» стоит «железо», а материал — это «Медь», "
                "«Алюминий», «другой» "
                "или удельное сопротивление в Ом·мм.кв/м"},
        BadCase{"MaterialAndResistivityDisagree", "Медь\t0,05", 1, 5,
                "В строке №1, в столбце «Уд. сопротивление, Ом·мм.кв/м» стоит «0,05», а у "
                "материала «Медь» в той же "
                "строке другое удельное сопротивление"},
        BadCase{"AFaultInALaterRowLeavesTheEarlierAlone", "300\n0", 1, 1,
                "В строке №2, в столбце «Мощность, ВА» стоит «0», а мощность приёмника бывает "
                "целым от 1 до 20000 ВА"},
        BadCase{
            "TooManyRows", "1\n2\n3\n4\n5", 47, 1,
            "В линии не может быть больше 50 приёмников, а вставляемый блок доходит до строки №51"},
        BadCase{"Ragged", "100\t220\n100", 1, 1,
                "Вставляемый блок неровный: в его первой строке 2 столбца, а в строке 2 — 1"},
        BadCase{"Empty", "", 1, 1, "В буфере обмена нет данных для вставки"},
        BadCase{"IntoTheResults", "100\t5", 1, 6,
                "В строке №1, в столбце «Ток участка, А» стоит «5», а результаты расчёта не "
                "вставляются: "
                "вставить можно только исходные данные"},
        BadCase{"WiderThanTheTable", "1\t2\t3", 1, 12,
                "Вставляемый блок шире таблицы: в нём 3 столбцов, а от этого столбца до края "
                "таблицы 2"},
        BadCase{"OnlyTheNumbers", "3\n4\n5", 3, 0,
                "Во вставляемом блоке нет исходных данных: номера строк не вставляются, вставьте "
                "и столбцы от «Мощность, ВА» правее"},
        BadCase{"PastTheEnteredRun", "100", 4, 1,
                "Вставлять можно в строки введённых элементов и в первую строку без данных, №3"}),
    ::testing::PrintToStringParamName());

struct DecimalCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, ReadsASpreadsheetsNumbersOnly) {
    EXPECT_EQ(ReadDecimal(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Rows, Decimal,
                         ::testing::Values(DecimalCase{"Comma", "2,5", 2.5},
                                           DecimalCase{"Point", "0.0175", 0.0175},
                                           DecimalCase{"Negative", "-3", -3},
                                           DecimalCase{"Grouped", "20 000", 20000},
                                           DecimalCase{"Exponent", "1e3", std::nullopt},
                                           DecimalCase{"Infinity", "inf", std::nullopt},
                                           DecimalCase{"Plus", "+5", std::nullopt},
                                           DecimalCase{"TwoSeparators", "1,2,3", std::nullopt},
                                           DecimalCase{"Blank", " ", std::nullopt}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis
