// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"

#include "core/line_text.h"
#include "core/number_text.h"
#include "linetable/spreadsheet_text.h"
#include "linetable/table_csv.h"

#include <algorithm>
#include <cmath>

namespace kvarnelis {

namespace {

// Turns wire items into table rows and CSV text, reads such text back into items, and merges one
// list of items into another. When reading, the text is split into cells, each row that is not
// blank is wrapped in a Row, and ItemOf makes a checked item of it. A fault in a row is thrown
// from whatever depth it is found at and becomes the message ReadCatalogueCsv returns, so the
// first one ends the reading. Columns are known by their position in CatalogueTitles, so ItemOf,
// CatalogueRow and the titles must change together.
std::string MaterialName(Material material) {
    return std::string(MaterialOf(material).item);
}

// Carries a finished message out of ItemOf or Row to the catch in ReadCatalogueCsv, the one place
// that handles it.
struct Fault {
    std::string text;
};

// Row r's cell in column c, trimmed; the message names both.
struct Row {
    // Borrowed: a Row must not outlive the block of cells it was made from.
    const std::vector<std::string>& cells;
    std::size_t number; // in the file, from 1

    // A row shorter than the header reads as if its missing cells were empty. The conditional
    // yields a temporary string, so the trimmed text is copied within the same expression.
    std::string Cell(std::size_t column) const {
        return std::string(TrimmedCell(column < cells.size() ? cells[column] : std::string()));
    }
    [[noreturn]] void Refuse(std::size_t column, const std::string& why) const {
        throw Fault{"В строке " + std::to_string(number) + " каталога, в столбце «" +
                    std::string(CatalogueTitles[column]) + "», стоит «" +
                    ShortenedText(Cell(column)) + "», а " + why};
    }
    // Only the form is checked here, a finite number; what the whole item must satisfy is left to
    // WireItemFault.
    double Number(std::size_t column) const {
        const auto value = ReadDecimal(Cell(column));
        if (!value || !std::isfinite(*value))
            Refuse(column, "здесь нужно число");
        return *value;
    }
};

// Cells are read from left to right, so of several bad cells the leftmost is the one named. The
// rules for the item as a whole come last, once its fields are filled.
WireItem ItemOf(const Row& row) {
    WireItem item;
    item.mark = row.Cell(0);
    item.kind = row.Cell(1);
    const std::string material = row.Cell(2);
    if (material == "Медь" || material == "медь")
        item.material = Material::Copper;
    else if (material == "Алюминий" || material == "алюминий")
        item.material = Material::Aluminium;
    else
        row.Refuse(2, "материал жил — это «Медь» или «Алюминий»");
    item.phaseMm2 = row.Number(3);
    item.neutralMm2 = row.Number(4);
    item.r20PhaseOhmPerKm = row.Number(5);
    item.r20NeutralOhmPerKm = row.Number(6);
    item.reactanceOhmPerKm = row.Number(7);
    const double current = row.Number(8);
    // Checked before the cast, which is undefined for a double outside the range of int. 250.5 is
    // refused because its floor is 250; 0 and 10001 fall outside the range.
    if (current != std::floor(current) || current < 1 || current > 10000)
        row.Refuse(8, "допустимый ток провода бывает целым от 1 до 10000 А");
    item.permissibleCurrentA = static_cast<int>(current);
    item.laying = row.Cell(9);
    item.source = row.Cell(10);
    if (const auto fault = WireItemFault(item))
        throw Fault{"В строке " + std::to_string(row.number) + " каталога провод «" +
                    ShortenedText(item.mark) + "» не подходит: " + *fault};
    return item;
}

} // namespace

std::vector<std::string> CatalogueRow(const WireItem& item, std::string_view separator) {
    const auto number = [&](double value) { return ShortestText(value, separator); };
    return {item.mark,
            item.kind,
            MaterialName(item.material),
            number(item.phaseMm2),
            number(item.neutralMm2),
            number(item.r20PhaseOhmPerKm),
            number(item.r20NeutralOhmPerKm),
            number(item.reactanceOhmPerKm),
            std::to_string(item.permissibleCurrentA),
            item.laying,
            item.source};
}

std::string CatalogueCsv(const std::vector<WireItem>& items) {
    std::string text(CsvByteOrderMark);
    AddCsvRow(text, {CatalogueTitles.begin(), CatalogueTitles.end()});
    for (const WireItem& item : items)
        AddCsvRow(text, CatalogueRow(item, ","));
    return text;
}

std::variant<std::vector<WireItem>, std::string> ReadCatalogueCsv(std::string_view text) {
    // Left in place, the mark would become part of the first title's cell.
    if (text.starts_with(CsvByteOrderMark))
        text.remove_prefix(CsvByteOrderMark.size());
    // The semicolon is looked for, not the comma, because titles such as "R20 фазы, Ом/км" hold
    // commas themselves. No title holds a semicolon.
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    const char separator = first.find(';') != std::string_view::npos ? ';' : ',';
    const CellBlock rows = ReadCsvCells(text, separator);
    std::vector<std::string> titles;
    for (const std::string_view title : CatalogueTitles)
        titles.push_back("«" + std::string(title) + "»");
    // The size is tested first because std::equal reads as many cells as there are titles. Columns
    // beyond the last title are let through.
    if (rows.empty() || rows[0].size() < CatalogueTitles.size() ||
        !std::equal(CatalogueTitles.begin(), CatalogueTitles.end(), rows[0].begin(),
                    [](std::string_view title, const std::string& cell) {
                        return TrimmedCell(cell) == title;
                    })) {
        std::string list;
        for (const std::string& title : titles)
            list += (list.empty() ? "" : ", ") + title;
        return "В первой строке файла каталога должны стоять заголовки столбцов: " + list;
    }
    std::vector<WireItem> items;
    try {
        for (std::size_t r = 1; r < rows.size(); ++r) {
            // A blank row is skipped but still counted: with row 3 blank, the next is reported as
            // row 4. A row of no cells is blank too.
            const bool blank = std::all_of(rows[r].begin(), rows[r].end(), [](const auto& cell) {
                return TrimmedCell(cell).empty();
            });
            if (blank)
                continue;
            const Row row{rows[r], r + 1};
            WireItem item = ItemOf(row);
            const auto& built = BuiltInWires();
            const auto same = [&](const WireItem& other) { return other.mark == item.mark; };
            if (std::any_of(built.begin(), built.end(), same))
                row.Refuse(0, "так обозначен провод встроенного каталога, а его менять нельзя");
            // Only rows already accepted are in items, so of two equal marks the lower row is
            // refused.
            if (std::any_of(items.begin(), items.end(), same))
                row.Refuse(0, "так обозначен и провод выше в этом же файле");
            items.push_back(std::move(item));
        }
    } catch (const Fault& fault) {
        return fault.text;
    }
    // A header followed by nothing but blank rows ends here, so a list returned has at least one
    // item.
    if (items.empty())
        return std::string("В файле каталога нет ни одного провода");
    return items;
}

// Replacing in place keeps the order: own A, B with added B, C gives A, the new B, C. The search
// covers items just appended, so a mark repeated in `added` ends with its last item.
std::vector<WireItem> WithAdded(std::vector<WireItem> own, const std::vector<WireItem>& added) {
    for (const WireItem& item : added) {
        const auto found = std::find_if(
            own.begin(), own.end(), [&](const WireItem& other) { return other.mark == item.mark; });
        if (found != own.end())
            *found = item;
        else
            own.push_back(item);
    }
    return own;
}

} // namespace kvarnelis
