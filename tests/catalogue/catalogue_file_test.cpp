// SPDX-License-Identifier: GPL-3.0-or-later
// The designer's own wires as a table file: read back as written, each
// value held to its rule, and no built-in item replaced.

#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

// Takes wire items through the CSV text and back, reads a comma-separated variant of the same
// table, and holds each refusal to its exact wording. The reader returns either a vector of items
// or one message string, so the reading tests assert which of the two is held before unpacking it.
// This header row, eleven columns with semicolons and a CRLF end, is put before short rows to
// build the faulty files. The last test merges lists in memory and reads no text.
const std::string Header = "Обозначение;Вид;Материал;Сечение фазы, мм.кв.;Сечение N, мм.кв.;"
                           "R20 фазы, Ом/км;R20 N, Ом/км;X, Ом/км;Допустимый ток, А;Прокладка;"
                           "Источник\r\n";

// The source holds a semicolon and double quotes, the separator and the quoting character of the
// format, so the round trip holds only if the writer escapes them and the reader undoes it.
WireItem Own() {
    return {.mark = "СИП-4 4×25 (завод Н)",
            .kind = "СИП-4",
            .material = Material::Aluminium,
            .phaseMm2 = 25,
            .neutralMm2 = 25,
            .r20PhaseOhmPerKm = 1.2,
            .r20NeutralOhmPerKm = 1.2,
            .reactanceOhmPerKm = 0.0986,
            .permissibleCurrentA = 112,
            .laying = "в воздухе при 25 °C",
            .source = "паспорт изготовителя; \"ТУ 16.К71-268-98\""};
}

TEST(CatalogueFile, ReadsBackWhatItWrote) {
    const std::vector<WireItem> items{Own()};
    const auto read = ReadCatalogueCsv(CatalogueCsv(items));
    // The streamed std::get runs only when the assertion fails, when the string is the alternative
    // held; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<WireItem>>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<std::vector<WireItem>>(read), items);
}

TEST(CatalogueFile, TakesASpreadsheetsCommasAndSmallLetters) {
    // The three differences from the written form come together: commas between cells, so headings
    // that contain a comma are quoted; a decimal point in the numbers; and the material in small
    // letters.
    const auto read = ReadCatalogueCsv(
        "Обозначение,Вид,Материал,\"Сечение фазы, мм.кв.\",\"Сечение N, мм.кв.\","
        "\"R20 фазы, Ом/км\",\"R20 N, Ом/км\",\"X, Ом/км\",\"Допустимый ток, А\",Прокладка,"
        "Источник\nАВВГ 4×50 (Н),кабель,алюминий,50,50,0.641,0.641,0.07,110,в земле,паспорт\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<WireItem>>(read)) << std::get<std::string>(read);
    // The current is the ninth column, so a quoted heading split at its comma would shift the
    // columns and show up here.
    EXPECT_EQ(std::get<std::vector<WireItem>>(read).at(0).permissibleCurrentA, 110);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadCase {
    const char* name;
    std::string text;
    std::string fault;
};

class BadCatalogue : public testing::TestWithParam<BadCase> {};

TEST_P(BadCatalogue, IsRefusedWithOneMessage) {
    const auto read = ReadCatalogueCsv(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), GetParam().fault);
}

// Rows are counted with the header as 1: a lone bad row is reported as 2, and the second of two
// rows with one mark as 3.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadCatalogue,
    testing::Values(
        BadCase{"NoHeader", "A;B\r\n",
                "В первой строке файла каталога должны стоять заголовки столбцов: «Обозначение», "
                "«Вид», «Материал», «Сечение фазы, мм.кв.», «Сечение N, мм.кв.», «R20 фазы, "
                "Ом/км», «R20 N, Ом/км», «X, Ом/км», «Допустимый ток, А», «Прокладка», "
                "«Источник»"},
        BadCase{"NoItems", Header, "В файле каталога нет ни одного провода"},
        BadCase{"BuiltInMark",
                Header + "СИП-2 3×70+1×54,6;СИП-2;Алюминий;70;54,6;0,4;0,6;0,08;250;в;с\r\n",
                "В строке 2 каталога, в столбце «Обозначение», стоит «СИП-2 3×70+1×54,6», а так "
                "обозначен провод встроенного каталога, а его менять нельзя"},
        BadCase{"TwiceInTheFile",
                Header +
                    "Х;В;Медь;10;10;1,8;1,8;0,08;70;в;с\r\nХ;В;Медь;16;16;1,1;1,1;0,08;90;в;с\r\n",
                "В строке 3 каталога, в столбце «Обозначение», стоит «Х», а так обозначен и "
                "провод выше в этом же файле"},
        BadCase{"AWordForANumber", Header + "Х;В;Медь;десять;10;1,8;1,8;0,08;70;в;с\r\n",
                "В строке 2 каталога, в столбце «Сечение фазы, мм.кв.», стоит «десять», а здесь "
                "нужно число"},
        BadCase{"AnotherMaterial", Header + "Х;В;Сталь;10;10;1,8;1,8;0,08;70;в;с\r\n",
                "В строке 2 каталога, в столбце «Материал», стоит «Сталь», а материал жил — это "
                "«Медь» или «Алюминий»"},
        BadCase{"AFractionOfAnAmpere", Header + "Х;В;Медь;10;10;1,8;1,8;0,08;70,5;в;с\r\n",
                "В строке 2 каталога, в столбце «Допустимый ток, А», стоит «70,5», а "
                "допустимый ток провода бывает целым от 1 до 10000 А"},
        BadCase{"NoSource", Header + "Х;В;Медь;10;10;1,8;1,8;0,08;70;в;\r\n",
                "В строке 2 каталога провод «Х» не подходит: источник данных не задано"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(CatalogueFile, AnImportedItemReplacesAnOwnOneOfItsMark) {
    WireItem newer = Own();
    newer.permissibleCurrentA = 115;
    WireItem other = Own();
    other.mark = "другой";
    // The newer item takes the place of the old one at index 0 (112 A becomes 115 A) and the
    // unknown mark is appended, giving two items, not three.
    const auto own = WithAdded({Own()}, {newer, other});
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].permissibleCurrentA, 115);
    EXPECT_EQ(own[1].mark, "другой");
}

} // namespace
} // namespace kvarnelis
