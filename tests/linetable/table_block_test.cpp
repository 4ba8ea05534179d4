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

// The starting line of the good and bad cases. Rows 1 and 2 are entered and N is 2, so row 3 is
// the first without data and the last one where a paste may begin.
LineState TwoCopper(CalculationSettings calculation = {}) {
    LineState line = tests::EmptyLine(220, 2, true);
    // Set before the paste because the method decides which columns the table has, and so what a
    // column index means.
    line.Calculation = calculation;
    tests::Enter(line, 1, {100, 220, 10, 1.5, CopperResistivity});
    tests::Enter(line, 2, {200, 220, 20, 1.5, CopperResistivity});
    return line;
}

// Pastes tab-separated text with its upper left cell at row k, counted from 1, and at the given
// column, counted from 0, where 0 is the number column. Returns the message of a refusal, or
// nothing when the block went in.
std::optional<std::string> Paste(LineState& line, std::string_view text, int k, int column) {
    // No case expects an element with the resistivity 0,3, so if this argument slipped into a row
    // that should not take it, the comparison would fail.
    return PasteBlock(line, SplitRows(text, '\t'), k, column, 0.3, ",");
}

// A block that must be accepted, with the place it is pasted at and the line it must leave.
struct GoodCase {
    // Names the test through PrintToStringParamName, so it must be unique among the rows and made
    // of letters, digits or underscores.
    const char* name;
    // Tabs part the cells and line feeds the rows. Being a plain C string, it ends at the first
    // zero byte.
    const char* text;
    int k;
    // An index into the table of this line's method. With the default settings the resistivity is
    // 8 and the results begin at 9; with the standard method cos φ, the phase and the neutral take
    // 9 to 11 and the results begin at 12.
    int column;
    // Holds the untouched rows as well, so a paste that spills into a neighbour is caught.
    std::vector<Element> run; // elements 1.. after the paste
    // N after the paste; it stays 2 unless the block reaches below row 2.
    int receivers;
    CalculationSettings calculation = {}; // of the line pasted into
};

class GoodBlock : public ::testing::TestWithParam<GoodCase> {};

// Pastes into a fresh TwoCopper line, gathers the entered elements from the first on, and compares
// them and N with the row of the case.
TEST_P(GoodBlock, GoesIntoTheLine) {
    const GoodCase& row = GetParam();
    LineState line = TwoCopper(row.calculation);
    // Stops on a refusal and prints its message, since the comparisons below would then only
    // describe the unchanged line.
    ASSERT_EQ(Paste(line, row.text, row.k, row.column), std::nullopt);
    std::vector<Element> run;
    // Ends at the first row without data, so a gap in the entered rows would show as a run that is
    // too short. The cases enter four rows at most, far from the end of the array.
    for (int k = 1; line.EnteredElement[k]; ++k)
        run.push_back(line.Elements[k]);
    EXPECT_EQ(run, row.run);
    EXPECT_EQ(line.NumberofSink, row.receivers);
}

// One and Two repeat the rows that TwoCopper enters and stand for rows a paste must leave alone. A
// change there has to be made here too.
const Element One{100, 220, 10, 1.5, CopperResistivity};
const Element Two{200, 220, 20, 1.5, CopperResistivity};
const CalculationSettings ThreePhase{.method = Method::Standard,
                                     .system = SupplySystem::ThreePhase};
// The system keeps its default, which is single-phase: pasting B into such a line is refused,
// while pasting A is accepted and leaves the element equal to Two, with no phase stored.
const CalculationSettings SinglePhase{.method = Method::Standard};

// In RowsBeyondNRaiseIt the lengths 10, 20 and 30 go in from row 2. Row 2 keeps its 200 VA and
// gets 10 m; rows 3 and 4 are new, take 100 VA, 220 V and 1,5 mm² copper beside their lengths, and
// N rises from 2 to 4. In OtherWithItsResistivity the empty middle cell falls on the Wire column,
// so 0,12 lands in the resistivity. In TheNumberColumnIsSkipped the 2 is passed over, the empty
// name stays empty and 900 becomes the power. The literal with a no-break space is split because a
// hex escape would swallow the zeros after it.
INSTANTIATE_TEST_SUITE_P(
    Rows, GoodBlock,
    ::testing::Values(
        GoodCase{.name = "ABlankNameAboveAName",
                 .text = "\nДом 2",
                 .k = 1,
                 .column = 1,
                 .run = {One, {200, 220, 20, 1.5, CopperResistivity, 1, {}, 0, "Дом 2"}},
                 .receivers = 2},
        GoodCase{.name = "ABlankNameBesideAPower",
                 .text = "\t750",
                 .k = 2,
                 .column = 1,
                 .run = {One, {750, 220, 20, 1.5, CopperResistivity}},
                 .receivers = 2},
        GoodCase{.name = "NamesBeforeThePower",
                 .text = "Опора 7\t750\n Дом 2 \t800",
                 .k = 1,
                 .column = 1,
                 .run = {{750, 220, 10, 1.5, CopperResistivity, 1, {}, 0, "Опора 7"},
                         {800, 220, 20, 1.5, CopperResistivity, 1, {}, 0, "Дом 2"}},
                 .receivers = 2},
        GoodCase{.name = "OneCell",
                 .text = "750",
                 .k = 2,
                 .column = 2,
                 .run = {One, {750, 220, 20, 1.5, CopperResistivity}},
                 .receivers = 2},
        GoodCase{.name = "WholeRowsWithCommaAndPoint",
                 .text = "500\t230\t12,5\t2,5\tАлюминий\r\n600\t230\t7.5\t4\tМедь\r\n",
                 .k = 1,
                 .column = 2,
                 .run = {{500, 230, 12.5, 2.5, AluminiumResistivity},
                         {600, 230, 7.5, 4, CopperResistivity}},
                 .receivers = 2},
        GoodCase{.name = "RowsBeyondNRaiseIt",
                 .text = "10\n20\n30",
                 .k = 2,
                 .column = 4,
                 .run = {One,
                         {200, 220, 10, 1.5, CopperResistivity},
                         {100, 220, 20, 1.5, CopperResistivity},
                         {100, 220, 30, 1.5, CopperResistivity}},
                 .receivers = 4},
        GoodCase{.name = "MaterialAsAResistivity",
                 .text = "0,05",
                 .k = 1,
                 .column = 6,
                 .run = {{100, 220, 10, 1.5, 0.05}, Two},
                 .receivers = 2},
        GoodCase{.name = "OtherWithItsResistivity",
                 .text = "другой\t\t0,12",
                 .k = 2,
                 .column = 6,
                 .run = {One, {200, 220, 20, 1.5, 0.12}},
                 .receivers = 2},
        GoodCase{.name = "AnEmptyResistivityForCopper",
                 .text = "Алюминий\t",
                 .k = 2,
                 .column = 6,
                 .run = {One, {200, 220, 20, 1.5, AluminiumResistivity}},
                 .receivers = 2},
        GoodCase{.name = "TheNumberColumnIsSkipped",
                 .text = "2\t\t900",
                 .k = 2,
                 .column = 0,
                 .run = {One, {900, 220, 20, 1.5, CopperResistivity}},
                 .receivers = 2},
        GoodCase{.name = "DigitGroupsWithNoBreakSpace",
                 .text = "12\xC2\xA0"
                         "000",
                 .k = 1,
                 .column = 2,
                 .run = {{12000, 220, 10, 1.5, CopperResistivity}, Two},
                 .receivers = 2},
        // The phase also in the Russian letters that look the same.
        GoodCase{.name = "StandardInputsAfterTheResistivity",
                 .text = "0,0175\t0,85\tс\t1\n0,0175\t0.9\tabc\t\n",
                 .k = 1,
                 .column = 8,
                 .run = {{100, 220, 10, 1.5, CopperResistivity, 0.85, Phase::C, 1},
                         {200, 220, 20, 1.5, CopperResistivity, 0.9, Phase::ABC, 0}},
                 .receivers = 2,
                 .calculation = ThreePhase},
        GoodCase{.name = "PhaseAOnASinglePhaseLine",
                 .text = "А",
                 .k = 2,
                 .column = 10,
                 .run = {One, Two},
                 .receivers = 2,
                 .calculation = SinglePhase}),
    ::testing::PrintToStringParamName());

// A cell of a hundred thousand nines.
const std::string& HugeNumber() {
    // Static, so the string outlives the table of cases: BadCase keeps only the pointer from
    // c_str(), which would dangle if the string were a temporary.
    static const std::string nines(100000, '9');
    return nines;
}

// A block that must be refused, with the full text of the refusal.
struct BadCase {
    const char* name;
    // Not owned: it points at a literal or, for AHugeValue, into the static string of HugeNumber.
    const char* text;
    int k;
    int column;
    // Compared whole, so a change to a column's title, a range or the list of cross-sections has
    // to be carried into these texts as well.
    const char* message;
    // Phase, cos φ and neutral cases need the standard method, because the default table has
    // results at those indices.
    CalculationSettings calculation = {}; // of the line pasted into
};

class BadBlock : public ::testing::TestWithParam<BadCase> {};

// A block is taken whole or not at all: one bad cell must keep the good cells before it out of the
// line too.
TEST_P(BadBlock, GivesOneMessageAndChangesNothing) {
    const BadCase& row = GetParam();
    LineState line = TwoCopper(row.calculation);
    // The expected text is wrapped in an optional so that an accepted block, which returns
    // nothing, shows up as a plain mismatch.
    EXPECT_EQ(Paste(line, row.text, row.k, row.column), std::optional<std::string>(row.message));
    // Compares with a second line built in the same way, as the first has already been through the
    // paste. InputOf narrows the comparison to the input.
    EXPECT_EQ(InputOf(line), InputOf(TwoCopper(row.calculation)));
}

// In AFaultInALaterRowLeavesTheEarlierAlone the 300 is good for row 1, but the 0 in row 2 refuses
// both. TooManyRows starts at row 47 with five rows, so it ends at 47 + 5 - 1 = 51, one past the
// limit of 50. WiderThanTheTable starts at column 14 of the default table's 16, which leaves two
// columns for three cells. IntoTheStandardResults starts at 9: cos φ, the phase and an empty
// neutral are inputs, and the 5 then falls on column 12, the current. A single blank cell gives
// the same message as an empty clipboard.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadBlock,
    ::testing::Values(
        BadCase{.name = "ANameTooLong",
                .text = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                .k = 2,
                .column = 1,
                .message = "В строке №2, в столбце «Название» стоит "
                           "«xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…», а в "
                           "тексте 61 знаков, а можно не больше 60"},
        // A huge value is quoted short, so that its message stays a line.
        BadCase{.name = "AHugeValue",
                .text = HugeNumber().c_str(),
                .k = 1,
                .column = 4,
                .message = "В строке №1, в столбце «Длина, м» стоит "
                           "«999999999999999999999999999999999999999999999999999999999999…», а "
                           "длина провода задаётся числом"},
        BadCase{
            .name = "OutOfRange",
            .text = "100\t220\t1000,5",
            .k = 2,
            .column = 2,
            .message =
                "В строке №2, в столбце «Длина, м» стоит «1000,5», а длина провода бывает от 0,1 "
                "до 1000 м"},
        BadCase{
            .name = "TooManyDecimals",
            .text = "1,25",
            .k = 1,
            .column = 4,
            .message = "В строке №1, в столбце «Длина, м» стоит «1,25», а длина провода задаётся с "
                       "точностью до 0,1 м"},
        BadCase{
            .name = "NotANumber",
            .text = "много",
            .k = 1,
            .column = 2,
            .message = "В строке №1, в столбце «Мощность, ВА» стоит «много», а мощность приёмника "
                       "задаётся числом"},
        BadCase{
            .name = "NotWhole",
            .text = "100,5",
            .k = 1,
            .column = 2,
            .message =
                "В строке №1, в столбце «Мощность, ВА» стоит «100,5», а мощность приёмника бывает "
                "целым от 1 до 20000 ВА"},
        BadCase{
            .name = "GaugeNotInTheList",
            .text = "3",
            .k = 1,
            .column = 5,
            .message =
                "В строке №1, в столбце «Сечение, мм.кв.» стоит «3», а сечение провода выбирается "
                "из списка: "
                "0,1, 0,22, 0,35, 0,4, 0,5, 0,75, 1, 1,5, 2,5, 4, 6, 10, 16, 25, 35, 50 мм.кв."},
        BadCase{
            .name = "UnknownMaterial",
            .text = "железо",
            .k = 1,
            .column = 6,
            .message = "В строке №1, в столбце «Материал» стоит «железо», а материал — это «Медь», "
                       "«Алюминий», «другой» "
                       "или удельное сопротивление в Ом·мм.кв/м"},
        BadCase{
            .name = "MaterialAndResistivityDisagree",
            .text = "Медь\t\t0,05",
            .k = 1,
            .column = 6,
            .message = "В строке №1, в столбце «Уд. сопротивление, Ом·мм.кв/м» стоит «0,05», а у "
                       "материала «Медь» в той же "
                       "строке другое удельное сопротивление"},
        BadCase{
            .name = "MaterialTypedInSmallLettersAndResistivityDisagree",
            .text = "алюминий\t\t0,05",
            .k = 1,
            .column = 6,
            .message = "В строке №1, в столбце «Уд. сопротивление, Ом·мм.кв/м» стоит «0,05», а у "
                       "материала «Алюминий» в той же "
                       "строке другое удельное сопротивление"},
        BadCase{.name = "AFaultInALaterRowLeavesTheEarlierAlone",
                .text = "300\n0",
                .k = 1,
                .column = 2,
                .message =
                    "В строке №2, в столбце «Мощность, ВА» стоит «0», а мощность приёмника бывает "
                    "целым от 1 до 20000 ВА"},
        BadCase{.name = "TooManyRows",
                .text = "1\n2\n3\n4\n5",
                .k = 47,
                .column = 2,
                .message = "В линии не может быть больше 50 приёмников, а вставляемый блок доходит "
                           "до строки №51"},
        BadCase{.name = "Ragged",
                .text = "100\t220\n100",
                .k = 1,
                .column = 2,
                .message =
                    "Вставляемый блок неровный: в его первой строке 2 столбца, а в строке 2 — 1"},
        BadCase{.name = "Empty",
                .text = "",
                .k = 1,
                .column = 2,
                .message = "В буфере обмена нет данных для вставки"},
        BadCase{
            .name = "IntoTheResults",
            .text = "100\t5",
            .k = 1,
            .column = 8,
            .message = "В строке №1, в столбце «Ток участка, А» стоит «5», а результаты расчёта не "
                       "вставляются: "
                       "вставить можно только исходные данные"},
        BadCase{.name = "ABlankCell",
                .text = " ",
                .k = 1,
                .column = 1,
                .message = "В буфере обмена нет данных для вставки"},
        BadCase{.name = "RaggedFromOneCell",
                .text = "750\n800\t230",
                .k = 1,
                .column = 2,
                .message = "Вставляемый блок неровный: в его первой строке 1 столбец, а в строке 2 "
                           "— 2"},
        BadCase{.name = "IntoTheLastColumn",
                .text = "1",
                .k = 1,
                .column = 15,
                .message = "В строке №1, в столбце «Запас, В» стоит «1», а результаты расчёта не "
                           "вставляются: вставить можно только исходные данные"},
        BadCase{
            .name = "WiderThanTheTable",
            .text = "1\t2\t3",
            .k = 1,
            .column = 14,
            .message = "Вставляемый блок шире таблицы: в нём 3 столбца, а от этого столбца до края "
                       "таблицы 2"},
        BadCase{
            .name = "OnlyTheNumbers",
            .text = "3\n4\n5",
            .k = 3,
            .column = 0,
            .message =
                "Во вставляемом блоке нет исходных данных: номера строк не вставляются, вставьте "
                "и столбцы от «Название» правее"},
        BadCase{
            .name = "PastTheEnteredRun",
            .text = "100",
            .k = 4,
            .column = 2,
            .message =
                "Вставлять можно в строки введённых элементов и в первую строку без данных, №3"},
        BadCase{.name = "PhaseBOnASinglePhaseLine",
                .text = "B",
                .k = 1,
                .column = 10,
                .message = "В строке №1, в столбце «Фаза» стоит «B», а на однофазной линии все "
                           "приёмники на фазе «A»: чтобы ввести фазы B, C и ABC, сначала выберите "
                           "в «Параметры расчёта…» систему «Трёхфазная с нулевым проводом»",
                .calculation = SinglePhase},
        BadCase{.name = "NoSuchPhase",
                .text = "AB",
                .k = 1,
                .column = 10,
                .message = "В строке №1, в столбце «Фаза» стоит «AB», а фаза — это «A», «B», «C» "
                           "или «ABC»",
                .calculation = ThreePhase},
        BadCase{.name = "PowerFactorAboveOne",
                .text = "1,05",
                .k = 2,
                .column = 9,
                .message = "В строке №2, в столбце «cos φ» стоит «1,05», а коэффициент мощности "
                           "бывает от 0,1 до 1",
                .calculation = ThreePhase},
        BadCase{.name = "NeutralNotInTheList",
                .text = "3",
                .k = 1,
                .column = 11,
                .message = "В строке №1, в столбце «Сечение N, мм.кв.» стоит «3», а сечение "
                           "нулевого провода выбирается из списка: 0,1, 0,22, 0,35, 0,4, 0,5, "
                           "0,75, 1, 1,5, 2,5, 4, 6, 10, 16, 25, 35, 50 мм.кв.",
                .calculation = ThreePhase},
        BadCase{.name = "IntoTheStandardResults",
                .text = "0,9\tA\t\t5\t1",
                .k = 1,
                .column = 9,
                .message = "В строке №1, в столбце «Ток участка, А» стоит «5», а результаты "
                           "расчёта не вставляются: вставить можно только исходные данные",
                .calculation = ThreePhase}),
    ::testing::PrintToStringParamName());

// One cell's text and the number ReadDecimal must make of it.
struct DecimalCase {
    const char* name;
    const char* text;
    // Empty when the text must be refused, which keeps a refusal apart from a number that was read
    // as zero.
    std::optional<double> value;
};

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

// ReadDecimal takes no separator: comma and point are both read as the decimal mark, whatever the
// table is shown with.
TEST_P(Decimal, ReadsASpreadsheetsNumbersOnly) {
    EXPECT_EQ(ReadDecimal(GetParam().text), GetParam().value);
}

// An exponent, "inf" and a leading plus are refused, though strtod would take all three. Digits
// may be grouped by a plain space, by the no-break space (bytes C2 A0) or by the narrow one (E2 80
// AF), and the last two may also trail the number. The three bytes must match in full: E2 80 A0 is
// another character and is refused, as is a sequence cut off at the end of the text, where a
// careless reader would run past it. The literals are split after the escapes so that the digits
// that follow are not read as part of them.
INSTANTIATE_TEST_SUITE_P(
    Rows, Decimal,
    ::testing::Values(
        DecimalCase{.name = "Comma", .text = "2,5", .value = 2.5},
        DecimalCase{.name = "Point", .text = "0.0175", .value = 0.0175},
        DecimalCase{.name = "Negative", .text = "-3", .value = -3},
        DecimalCase{.name = "Grouped", .text = "20 000", .value = 20000},
        DecimalCase{.name = "Exponent", .text = "1e3", .value = std::nullopt},
        DecimalCase{.name = "Infinity", .text = "inf", .value = std::nullopt},
        DecimalCase{.name = "Plus", .text = "+5", .value = std::nullopt},
        DecimalCase{.name = "TwoSeparators", .text = "1,2,3", .value = std::nullopt},
        DecimalCase{.name = "Blank", .text = " ", .value = std::nullopt},
        DecimalCase{.name = "NoBreakSpace",
                    .text = "12\xC2\xA0"
                            "000",
                    .value = 12000},
        DecimalCase{.name = "NarrowNoBreakSpaces",
                    .text = "1\xE2\x80\xAF"
                            "000\xE2\x80\xAF"
                            "000,5",
                    .value = 1000000.5},
        DecimalCase{.name = "ANoBreakSpaceCutShort", .text = "12\xC2", .value = {}},
        DecimalCase{.name = "ANarrowSpaceCutShort", .text = "12\xE2\x80", .value = {}},
        DecimalCase{.name = "AnotherCharacterOfTheSameStart",
                    .text = "1\xE2\x80\xA0"
                            "2",
                    .value = std::nullopt},
        DecimalCase{.name = "Letters", .text = "5 А", .value = std::nullopt},
        DecimalCase{.name = "NoBreakSpaceAtTheEnd", .text = "7\xC2\xA0", .value = 7},
        DecimalCase{.name = "NarrowSpaceAtTheEnd", .text = "7\xE2\x80\xAF", .value = 7}),
    ::testing::PrintToStringParamName());

// Checks both sides of the limit at the last row: one row fits there and two do not.
TEST(PasteBlock, ReachesTheLastRowAndNoFurther) {
    LineState line = tests::EmptyLine(220, MaxElements, true);
    // Leaves the last row without data, which makes it the first unentered one and so a place
    // where a paste may begin.
    for (int k = 1; k < MaxElements; ++k)
        tests::Enter(line, k, One);
    EXPECT_EQ(Paste(line, "750", MaxElements, 2), std::nullopt);
    EXPECT_EQ(line.PowerofSink(MaxElements), 750);
    // Two rows from row 50 would end at 51. The row is entered by now, so the refusal is about the
    // height of the block and not about where it starts.
    EXPECT_EQ(Paste(line, "1\n2", MaxElements, 2),
              "В линии не может быть больше 50 приёмников, а вставляемый блок доходит до строки "
              "№51");
}

// Splitting drops only the line ends; empty cells are kept, since each cell's place in its row
// decides its column.
TEST(SplitRows, CutsAtEitherLineEndAndAtEverySeparator) {
    using Block = CellBlock;
    // The line end after the last row adds no empty row, and the empty cell between two separators
    // stays, so "d" remains the third cell.
    EXPECT_EQ(SplitRows("a;b\r\nc;;d\r\n", ';'), (Block{{"a", "b"}, {"c", "", "d"}}));
    EXPECT_EQ(SplitRows("a\nb", ';'), (Block{{"a"}, {"b"}}));
    EXPECT_EQ(SplitRows("x\r", '\t'), (Block{{"x"}})) << "the carriage return alone goes";
    // A separator at the end of a row opens one more cell, which is empty. A spreadsheet copies a
    // row with a blank last cell in this way.
    EXPECT_EQ(SplitRows("x;", ';'), (Block{{"x", ""}}));
    // No text gives no rows at all, not one row with an empty cell.
    EXPECT_EQ(SplitRows("", ';'), Block{});
}

} // namespace
} // namespace kvarnelis
