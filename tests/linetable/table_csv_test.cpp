// SPDX-License-Identifier: GPL-3.0-or-later
// The table as a CSV file: written for a spreadsheet in a Russian locale,
// and read back, also from a file with commas and decimal points.

#include "linetable/table_csv.h"

#include "core/commands.h"
#include "core/element.h"
#include "core/line_steps.h"
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

// Exercises the way from a LineState through TableCsv to text, and back through ImportTableCsv,
// with ReadTableCsv and ReadCsvCells tested on their own below it. An import returns nullopt when
// it has taken the file and a message for the user when it has refused it, so a success is
// compared with nullopt and a refusal with its exact text. A refused import must leave the line as
// it was, while an accepted one replaces its elements and makes the results not current. Header
// and Written end with their line end, so rows can be appended to them directly.
const std::string Header =
    "№;Мощность, ВА;Напряжение, В;Длина, м;Сечение, мм.кв.;Материал;"
    "Уд. сопротивление, Ом·мм.кв/м;Ток участка, А;Допустимый ток, А;Загрузка, %;"
    "Напряжение на приёмнике, В;Падение, В;Падение, %;Запас, В\r\n";

// As the program writes it: with the names.
const std::string Written =
    "№;Название;Мощность, ВА;Напряжение, В;Длина, м;Сечение, мм.кв.;Материал;"
    "Уд. сопротивление, Ом·мм.кв/м;Ток участка, А;Допустимый ток, А;Загрузка, %;"
    "Напряжение на приёмнике, В;Падение, В;Падение, %;Запас, В\r\n";

// The input columns of a table file written before the names.
const std::vector<TableColumn> Unnamed{TableColumn::Power,    TableColumn::SinkVoltage,
                                       TableColumn::Length,   TableColumn::Gauge,
                                       TableColumn::Material, TableColumn::Resistivity};

// Elements are counted from 1 and entered without gaps, so the first flag not set ends the run.
// The bound is tested before the flag, which keeps a full line from being read past MaxElements.
// Comparing these runs leaves out the line's settings, unlike InputOf.
std::vector<Element> Entered(const LineState& line) {
    std::vector<Element> run;
    for (int k = 1; k <= MaxElements && line.EnteredElement[k]; ++k)
        run.push_back(line.Elements[k]);
    return run;
}

TEST(TableCsv, WritesWhatARussianSpreadsheetReads) {
    LineState line = tests::CopperOverloadLine();
    // The "," is the decimal separator for texts shown to the user; the same argument goes to the
    // imports, whose messages then say "0,22" and "1,00".
    RunCalculation(line, ",");
    const std::string csv = TableCsv(line);
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF" + Written)) << csv;
    // The 3 is the length in bytes of the UTF-8 mark before the titles. The empty second cell is
    // the name the element does not have, and 10 m is written as "10,0".
    EXPECT_TRUE(csv.substr(3 + Written.size()).starts_with("1;;500;22;10,0;1,5;Медь;0,0175;"))
        << csv;
    EXPECT_TRUE(csv.ends_with("\r\n"));
    // One line end after the titles and one after the single element: the last row is closed, and
    // no blank line follows it.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
}

// The four elements differ in each input, and two of them have resistivities far from copper and
// aluminium, 0.0001 and 99.9999, which must come back as themselves and not as the 0.3 passed to
// the import.
TEST(TableCsv, ExportThenImportGivesTheSameLine) {
    LineState line = tests::EmptyLine(230, 4, false);
    tests::Enter(line, 1, {500, 230, 12.5, 2.5, AluminiumResistivity});
    // Holds both characters that force quoting: the quotation mark, which is doubled in the file,
    // and the semicolon, which would otherwise split the name into two cells.
    line.NameofSink(1) = "Дом \"Ромашка\"; флигель";
    tests::Enter(line, 2, {20000, 1000, 1000, 50, CopperResistivity});
    tests::Enter(line, 3, {1, 1, 0.1, 0.1, 0.0001});
    tests::Enter(line, 4, {300, 230, 7, 16, 99.9999});
    RunCalculation(line, ",");

    // The target starts with one element of other values, so the comparison below holds only if
    // the import overwrites it and raises the number of receivers from 1 to 4.
    LineState back = tests::EmptyLine(230, 1, false);
    tests::Enter(back, 1, {100, 220, 1, 1.5, CopperResistivity});
    ASSERT_EQ(ImportTableCsv(back, TableCsv(line), 0.3, ","), std::nullopt);
    EXPECT_EQ(InputOf(back), InputOf(line));
    // The file carries the result columns too, but only inputs are taken from it, so the line has
    // to be calculated again.
    EXPECT_FALSE(ResultsCurrent(back));
}

TEST(TableCsv, HoldsTheWiresColumnOnlyForALineThatUsesOne) {
    LineState line = tests::EmptyLine(230, 2, true);
    line.Calculation.method = Method::Standard;
    line.Calculation.system = SupplySystem::ThreePhase;
    tests::Enter(line, 1, {500, 230, 12.5, 2.5, AluminiumResistivity});
    // Taken before any element has a wire, and without a calculation: the table can be written
    // when there are no results yet.
    const std::string plain = TableCsv(line);
    EXPECT_EQ(plain.find("Провод"), std::string::npos);
    Element wired{.power = 900,
                  .sinkVoltage = 230,
                  .length = 30,
                  .gauge = 95,
                  .resistivity = AluminiumResistivity};
    // Find must know this mark, since its result is dereferenced at once. The gauge of 95 and the
    // aluminium given above agree with the mark.
    wired.wire = *CatalogueInUse().Find("СИП-2 3×95+1×70");
    tests::Enter(line, 2, wired);
    const std::string csv = TableCsv(line);
    EXPECT_NE(csv.find(";Материал;Провод;Уд. сопротивление"), std::string::npos) << csv;
    // One element with a wire is enough to bring in the column, which stands between the material
    // and the resistivity. The row still spells out 95, aluminium and 0,0271 beside the mark.
    EXPECT_NE(csv.find(";95;Алюминий;СИП-2 3×95+1×70;0,0271;"), std::string::npos) << csv;

    LineState back = tests::EmptyLine(230, 1, true);
    // The method and the supply system are set by hand because the comparison with InputOf is of
    // the whole input, and the file is not relied on to bring them.
    back.Calculation = line.Calculation;
    ASSERT_EQ(ImportTableCsv(back, csv, 0.3, ","), std::nullopt);
    EXPECT_EQ(InputOf(back), InputOf(line));
}

TEST(TableCsv, KeepsTheStandardMethodsInputsWhateverTheLineItGoesInto) {
    LineState line = tests::EmptyLine(230, 3, true);
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    // The last three values are the power factor, the phase and the neutral's gauge. Element 1
    // leaves out the neutral, element 2 the phase, and element 3 gives all of them, so each
    // default is written and read at least once.
    tests::Enter(line, 1, {5000, 230, 30, 10, AluminiumResistivity, 0.95, Phase::C});
    tests::Enter(line, 2, {4000, 230, 20, 4, CopperResistivity, 1, {}, 2.5});
    tests::Enter(line, 3, {9000, 400, 25, 4, 0.05, 0.8, Phase::ABC, 1.5});
    RunCalculation(line, ",");
    const std::string csv = TableCsv(line);
    EXPECT_NE(csv.find(";cos φ;Фаза;Сечение N, мм.кв.;Ток участка, А;Ток N, А;"),
              std::string::npos);
    // Element 2 has no phase of its own, yet the file says B, the phase of its number. Read back,
    // a B on row 2 becomes no phase again, or the comparison of the elements below would fail.
    EXPECT_NE(csv.find("\r\n2;;4000;230;20,0;4,0;Медь;0,0175;1,00;B;2,5;"), std::string::npos);

    // Into a line of the same method, and by the header into one of the
    // simple method, which keeps what it does not show.
    for (const Method method : {Method::Standard, Method::Simple}) {
        LineState back = tests::OneElementLine();
        back.Calculation = line.Calculation;
        // Overwrites the method alone, so the pass with the simple method still has a three-phase
        // supply. The columns are found by the titles in both passes, not by the method of the
        // line.
        back.Calculation.method = method;
        ASSERT_EQ(ImportTableCsv(back, csv, 0.3, ","), std::nullopt);
        EXPECT_EQ(Entered(back), Entered(line));
    }
}

TEST(TableCsv, WithNoHeaderIsReadAsTheLinesMethodShowsTheTable) {
    // The cells follow the standard method's input columns: resistivity is sixth, then cos φ,
    // phase and neutral. The empty sixth cell is filled from the material, and the second row may
    // stop before the neutral, which is optional.
    const std::string rows = "600;220;20,5;2,5;Алюминий;;0,9;ABC;1,5\r\n300;230;5;4;Медь;;1;B\r\n";
    LineState line = tests::OneElementLine();
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    // The standard method's cos φ and phase left out are refused, as an
    // empty length is, rather than taken as 1 and the phase of the number.
    LineState before = line;
    // The first row is complete but for the neutral and would be accepted; the second stops after
    // the material. One bad row refuses the whole text, so the good one is not taken either.
    EXPECT_EQ(ImportTableCsv(line, "600;220;20,5;2,5;Алюминий;;0,9;ABC\r\n300;230;5;4;Медь\r\n",
                             0.3, ","),
              "В строке №2, в столбце «cos φ» стоит «», а коэффициент мощности задаётся числом");
    EXPECT_EQ(ImportTableCsv(line, "300;230;5;4;Медь;;0,8;\r\n", 0.3, ","),
              "В строке №1, в столбце «Фаза» стоит «», а фаза — это «A», «B», «C» или «ABC»");
    EXPECT_EQ(InputOf(line), InputOf(before)) << "nothing taken";
    ASSERT_EQ(ImportTableCsv(line, rows, 0.3, ","), std::nullopt);
    EXPECT_EQ(line.Elements[1],
              (Element{600, 220, 20.5, 2.5, AluminiumResistivity, 0.9, Phase::ABC, 1.5}));
    EXPECT_EQ(line.Elements[2], (Element{300, 230, 5, 4, CopperResistivity}))
        << "the phase of its number, and the neutral as the phase where left empty";
    // A table file of the simple method's columns, results and all, into a
    // line of the standard method.
    LineState simple = tests::CopperOverloadLine();
    RunCalculation(simple, ",");
    // Here the header decides, so the missing cos φ and phase are no error as they were in the
    // rows without titles: the element gets the defaults. Its single row also replaces the two
    // elements read before.
    ASSERT_EQ(ImportTableCsv(line, TableCsv(simple), 0.3, ","), std::nullopt);
    EXPECT_EQ(Entered(line), Entered(simple));
}

// A name a spreadsheet would take for a formula is written after an
// apostrophe, and comes back exactly as it was.
TEST(TableCsv, GuardsNamesAgainstFormulasAndGivesThemBackExactly) {
    LineState line = tests::TwoElementLine();
    line.NameofSink(1) = "=1+1";
    // A name that already starts with an apostrophe gets a second one. Reading takes one off, so
    // without the guard this name would come back without its own.
    line.NameofSink(2) = "'кавычка";
    const std::string csv = TableCsv(line);
    EXPECT_NE(csv.find(";'=1+1;"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";''кавычка;"), std::string::npos) << csv;
    for (const char* start : {"+", "-", "@"}) {
        // A fresh copy for each character, so the line exported above stays as it was for the
        // comparisons below.
        LineState other = line;
        other.NameofSink(1) = std::string(start) + "A1";
        EXPECT_NE(TableCsv(other).find(";'" + std::string(start) + "A1;"), std::string::npos);
    }
    LineState back = tests::OneElementLine();
    ASSERT_EQ(ImportTableCsv(back, csv, 0.3, ","), std::nullopt);
    EXPECT_EQ(back.NameofSink(1), "=1+1");
    EXPECT_EQ(back.NameofSink(2), "'кавычка");
}

// The header's cos φ by its meaning, as a file in Windows-1251 must spell
// it; a file without the standard method's columns is read and says so.
class PowerFactorTitle : public ::testing::TestWithParam<const char*> {};

TEST_P(PowerFactorTitle, IsReadByItsMeaning) {
    LineState line = tests::OneElementLine();
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    // Two more titles are shortened here, the resistivity and the neutral without their units, and
    // must still be recognised. The row ends in an empty neutral cell, which is allowed.
    const std::string csv = "№;Мощность, ВА;Напряжение, В;Длина, м;Сечение, мм.кв.;Материал;"
                            "Уд. сопротивление;" +
                            std::string(GetParam()) +
                            ";Фаза;Сечение N\r\n1;600;220;20;2,5;Медь;;0,8;C;\r\n";
    // Starts with some text so that the empty note expected below shows that the import clears it,
    // rather than never touching it.
    std::string note = "unchanged";
    ASSERT_EQ(ImportTableCsv(line, csv, 0.3, ",", &note), std::nullopt);
    EXPECT_EQ(line.PowerFactorofSink(1), 0.8);
    EXPECT_EQ(line.PhaseofSink(1), Phase::C);
    EXPECT_EQ(note, "");
}

// The spellings differ in the letter (Greek, Cyrillic, Latin), in case and in the space. In "cos
// ?" the question mark stands where the letter could not be written.
INSTANTIATE_TEST_SUITE_P(Titles, PowerFactorTitle,
                         ::testing::Values("cos φ", "cos ф", "COS Ф", "cos f", "cosφ", "cos ?",
                                           "Коэффициент мощности"));

TEST(TableCsv, SaysWhichOfTheLinesColumnsAFileDidNotHold) {
    LineState line = tests::OneElementLine();
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    std::string note;
    // The row has 7 cells under 14 titles: result cells may be missing, and copper needs no
    // resistivity. Missing columns do not refuse the file, but the note must tell the user which
    // defaults were put in their place.
    ASSERT_EQ(ImportTableCsv(line, Header + "1;600;220;20;2,5;Медь;\r\n", 0.3, ",", &note),
              std::nullopt);
    EXPECT_EQ(note, "В файле нет столбцов «cos φ», «Фаза» и «Сечение N, мм.кв.», и они не "
                    "прочитаны: у каждого приёмника cos φ 1,00, фаза по его номеру, а нулевой "
                    "провод того же сечения, что и фазный. Проверьте их в таблице.");
    line.Calculation.method = Method::Simple;
    // The same note variable is passed again, so the empty text also shows that the message of the
    // first import does not linger.
    ASSERT_EQ(ImportTableCsv(line, Header + "1;600;220;20;2,5;Медь;\r\n", 0.3, ",", &note),
              std::nullopt);
    EXPECT_EQ(note, "") << "the simple method has no such columns";
}

TEST(TableCsv, RowsNotEnteredComeBackAsN) {
    LineState line = tests::TwoElementLine();
    // Raises the number of receivers to 5 while two elements are entered, so the file gets three
    // rows without data. They must come back as part of the count and not as elements with zero
    // values.
    line.NumberofSink = 5;
    LineState back = tests::OneElementLine();
    ASSERT_EQ(ImportTableCsv(back, TableCsv(line), 0.3, ","), std::nullopt);
    EXPECT_EQ(back.NumberofSink, 5);
    EXPECT_TRUE(back.EnteredElement[2]);
    EXPECT_FALSE(back.EnteredElement[3]);

    const std::string gap =
        Header + "1;100;220;5;1,5;Медь;0,0175\r\n2;;;;;;\r\n3;100;220;5;1,5;Медь;0,0175\r\n";
    EXPECT_EQ(ImportTableCsv(back, gap, 0.3, ","),
              "В строке 4 файла есть данные, а выше неё строка без данных: введённые элементы "
              "идут подряд от первого");
}

TEST(TableCsv, ReadsCommasAndDecimalPointsWithQuotedTitles) {
    // With a comma as the separator the titles must be quoted, since most of them contain a comma
    // themselves. The blank line between the two rows must not become a row.
    const std::string csv =
        "\"№\",\"Мощность, ВА\",\"Напряжение, В\",\"Длина, м\",\"Сечение, мм.кв.\",\"Материал\","
        "\"Уд. сопротивление, "
        "Ом·мм.кв/м\"\n1,600,220,20.5,2.5,Алюминий,0.0271\n\n2,300,220,5,4,другой,0.05\n";
    const auto read = ReadTableCsv(csv);
    // The text after << is evaluated only when the check fails, which is when the variant holds
    // the message. Taking the string from it after a success would throw.
    ASSERT_TRUE(std::holds_alternative<TableFile>(read)) << std::get<std::string>(read);
    // The cells are still text here, with the decimal points as they stood. The number column is
    // dropped: neither Unnamed nor the rows have it.
    EXPECT_EQ(std::get<TableFile>(read),
              (TableFile{Unnamed,
                         {{"600", "220", "20.5", "2.5", "Алюминий", "0.0271"},
                          {"300", "220", "5", "4", "другой", "0.05"}},
                         2,
                         true}));
}

TEST(TableCsv, SplitsQuotedCellsAsASpreadsheetWritesThem) {
    using Block = CellBlock;
    EXPECT_EQ(ReadCsvCells("\"a\"\"b\";c\r\nd", ';'), (Block{{"a\"b", "c"}, {"d"}}));
    EXPECT_EQ(ReadCsvCells("\"x;\r\ny\";;z\n", ';'), (Block{{"x;\r\ny", "", "z"}}));
    // A line end closes a row and does not open another, but a line with nothing on it is a row of
    // one empty cell. The text gives three rows, not four.
    EXPECT_EQ(ReadCsvCells("a;\n;b\r\n\n", ';'), (Block{{"a", ""}, {"", "b"}, {""}}));
    EXPECT_EQ(ReadCsvCells("\"\"", ','), (Block{{""}})) << "an empty quoted cell";
    EXPECT_EQ(ReadCsvCells("\"a\"\"", ','), (Block{{"a\""}})) << "a doubled quote at the end";
    EXPECT_EQ(ReadCsvCells(";", ';'), (Block{{"", ""}})) << "two empty cells, no line end";
    EXPECT_EQ(ReadCsvCells("x\r\n", ';'), (Block{{"x"}}));
    EXPECT_EQ(ReadCsvCells("x\r", ';'), (Block{{"x"}}));
    EXPECT_EQ(ReadCsvCells("1,2\r3", ','), (Block{{"1", "2"}, {"3"}})) << "a carriage return alone";
}

TEST(TableCsv, AnImportReplacesEveryElementAndTheResults) {
    LineState line = tests::EmptyLine(230, 5, true);
    for (int k = 1; k <= 5; ++k)
        tests::Enter(line, k, {100 * k, 230, 10, 2.5, CopperResistivity});
    // Element 50 is beyond both the entered run and the 5 receivers, so this name disappears only
    // if the import clears the slots up to the very last one.
    line.NameofSink(MaxElements) = "left over";
    RunCalculation(line, ",");
    // Blank lines before the first row are passed over, and with no titles the five cells are read
    // as power, voltage, length, gauge and material.
    ASSERT_EQ(ImportTableCsv(line, "\n\n600;230;20;4;Медь\n700;230;20;4;Медь\n", 0.3, ","),
              std::nullopt);
    EXPECT_EQ(line.NumberofSink, 2);
    EXPECT_FALSE(ResultsCurrent(line));
    EXPECT_EQ(line.PowerofSink(2), 700);
    for (int k = 3; k <= MaxElements; ++k) {
        EXPECT_FALSE(line.EnteredElement[k]) << k;
        EXPECT_EQ(line.PowerofSink(k), 0) << k;
        EXPECT_EQ(line.NameofSink(k), "") << k;
    }
    ASSERT_EQ(ImportTableCsv(line, "800;230;20;4;Медь\n", 0.3, ","), std::nullopt);
    EXPECT_EQ(line.NumberofSink, 1) << "one row, one receiver";
    // As many rows as the line takes, and no more.
    std::string full;
    for (int k = 1; k <= MaxElements; ++k)
        full += "100;230;1;1,5;Медь\n";
    ASSERT_EQ(ImportTableCsv(line, full, 0.3, ","), std::nullopt);
    EXPECT_EQ(line.NumberofSink, MaxElements);
    EXPECT_TRUE(line.EnteredElement[MaxElements]);
    // The message counts the rows of the file, 50 and one more. The text is refused as a whole
    // instead of being cut to the first 50.
    EXPECT_EQ(ImportTableCsv(line, full + "100;230;1;1,5;Медь\n", 0.3, ","),
              "В файле 51 строк элементов, а в линии не может быть больше 50 приёмников");
}

TEST(TableCsv, RefusesAnotherFileAndLeavesTheLine) {
    LineState line = tests::TwoElementLine();
    const LineState before = line;
    EXPECT_EQ(ImportTableCsv(line, "a;b;c\r\n1;2;3\r\n", 0.3, ","),
              "В строке 2 файла 3 столбца, а нужно не меньше 5: от «Мощность, ВА» до «Материал»");
    EXPECT_EQ(ImportTableCsv(line, Header, 0.3, ","), "В файле нет ни одного элемента");
    // A number column makes the least width 6, and a name column does the same in the case further
    // down.
    EXPECT_EQ(ImportTableCsv(line, Header + "1;2;3\r\n", 0.3, ","),
              "В строке 2 файла 3 столбца, а нужно не меньше 6: «№» и от «Мощность, ВА» до "
              "«Материал»");
    EXPECT_EQ(
        ImportTableCsv(line, Header + "1;100;220;5;3;Медь;0,0175\r\n", 0.3, ",").value_or(""),
        "В строке №1, в столбце «Сечение, мм.кв.» стоит «3», а сечение провода выбирается "
        "из списка: 0,1, 0,22, 0,35, 0,4, 0,5, 0,75, 1, 1,5, 2,5, 4, 6, 10, 16, 25, 35, 50 мм.кв.");
    // The separator is the first line's with anything on it, the lines after it aside.
    EXPECT_EQ(ImportTableCsv(line, "\n\n600,220,20,2.5,Медь\nx;y\n", 0.3, ","),
              "В строке 4 файла 1 столбец, а нужно не меньше 5: от «Мощность, ВА» до «Материал»");
    // Nothing but blank lines or a header of a cell or two.
    for (const char* bare : {"\r\n\r\n", "Мощность\r\n", "№\r\n"})
        EXPECT_EQ(ImportTableCsv(line, bare, 0.3, ","), "В файле нет ни одного элемента") << bare;
    EXPECT_EQ(ImportTableCsv(line,
                             "Название;Мощность, ВА;Напряжение, В;Длина, м;Сечение, мм.кв.;"
                             "Материал\r\nДом 1;600;220;20;2,5\r\n",
                             0.3, ","),
              "В строке 2 файла 5 столбцов, а нужно не меньше 6: от «Название» до «Материал»");
    // Checked once after the whole series of refusals, which is enough because a change made by
    // one of them would still be there.
    EXPECT_EQ(InputOf(line), InputOf(before));
}

// What a pasted block takes, a file takes too: the same two elements in
// every shape a spreadsheet may save them.
struct ShapeCase {
    // Ends the name of the test through PrintTo and PrintToStringParamName, so it must be unique
    // and made of letters, digits or underscores.
    const char* name;
    const char* text;
};

class TableShape : public ::testing::TestWithParam<ShapeCase> {};

// The expected elements are fixed here and not in the cases, so a new shape has to describe these
// same two elements. The line starts with one element, which shows that the second is added.
TEST_P(TableShape, ReadsAsAPastedBlockWould) {
    LineState line = tests::OneElementLine();
    ASSERT_EQ(ImportTableCsv(line, GetParam().text, 0.3, ","), std::nullopt);
    EXPECT_EQ(line.NumberofSink, 2);
    ASSERT_TRUE(line.EnteredElement[2]);
    EXPECT_FALSE(line.EnteredElement[3]);
    EXPECT_EQ(line.Elements[1], (Element{600, 220, 20.5, 2.5, AluminiumResistivity}));
    EXPECT_EQ(line.Elements[2], (Element{300, 230, 5, 4, CopperResistivity}));
}

using tests::PrintTo;

// The shapes vary the titles, the separator, the case of the material, the width of the rows and
// the blank lines before them. A missing or empty resistivity is filled in from the material.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableShape,
    ::testing::Values(
        ShapeCase{"ItsOwnHeader", "Мощность;Напряжение;Длина;Сечение;Материал\r\n"
                                  "600;220;20,5;2,5;Алюминий\r\n300;230;5;4;Медь\r\n"},
        ShapeCase{"NoHeader", "600;220;20,5;2,5;Алюминий\r\n300;230;5;4;Медь\r\n"},
        ShapeCase{"CommasNoHeader", "600,220,20.5,2.5,алюминий\n300,230,5,4,медь\n"},
        ShapeCase{"TheTablesHeaderWithoutTheResistivity",
                  "№;Мощность, ВА;Напряжение, В;Длина, м;Сечение, мм.кв.;Материал\r\n"
                  "1;600;220;20,5;2,5;Алюминий\r\n2;300;230;5;4;Медь\r\n"},
        ShapeCase{"AnEmptyResistivityForCopperAndAluminium",
                  "№;Мощность, ВА;Напряжение, В;Длина, м;Сечение, мм.кв.;Материал;Уд. "
                  "сопротивление\r\n1;600;220;20,5;2,5;Алюминий;\r\n2;300;230;5;4;Медь;\r\n"},
        ShapeCase{"RowsOfTwoWidths", "600;220;20,5;2,5;Алюминий;0,0271\r\n300;230;5;4;Медь\r\n"},
        ShapeCase{"BlankLinesFirst", "\r\n\r\n600;220;20,5;2,5;Алюминий\r\n300;230;5;4;Медь\r\n"}),
    ::testing::PrintToStringParamName());

TEST(CsvCells, KeepSeparatorsQuotesAndLineEndsInsideQuotes) {
    EXPECT_EQ(ReadCsvCells("\"a;b\";\"say \"\"hi\"\"\";\"two\r\nlines\"\r\nx;;\n", ';'),
              (CellBlock{{"a;b", "say \"hi\"", "two\r\nlines"}, {"x", "", ""}}));
    EXPECT_EQ(ReadCsvCells("last;row", ';'), (CellBlock{{"last", "row"}}));
    // A quote that is never closed takes the rest of the text into its cell and is no error.
    EXPECT_EQ(ReadCsvCells("\"open", ';'), (CellBlock{{"open"}}));
}

} // namespace
} // namespace kvarnelis
