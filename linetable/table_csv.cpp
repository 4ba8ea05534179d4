// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_csv.h"

#include "core/element.h"
#include "core/element_entry.h"
#include "core/entry_values.h"
#include "linetable/table_columns.h"

namespace kvarnelis {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string Quoted(const std::string& cell, char separator) {
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void AddRow(std::string& text, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += ';';
        text += Quoted(cells[i], ';');
    }
    text += "\r\n";
}

bool Blank(const std::vector<std::string>& row) {
    for (const std::string& cell : row) {
        if (cell.find_first_not_of(" \t") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

std::string TableCsv(const LineState& state) {
    std::string text(ByteOrderMark);
    std::vector<std::string> cells;
    for (int c = 0; c < TableColumnCount; ++c)
        cells.emplace_back(ColumnTitle(ColumnAt(c)));
    AddRow(text, cells);
    for (int k = 1; k <= ElementsInUse(state); ++k) {
        cells.clear();
        for (int c = 0; c < TableColumnCount; ++c)
            cells.push_back(CellText(state, k, ColumnAt(c), ","));
        AddRow(text, cells);
    }
    return text;
}

CellBlock ReadCsvCells(std::string_view text, char separator) {
    CellBlock rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool any = false; // anything of the row read
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else
                quoted = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    if (any) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::variant<TableFile, std::string> ReadTableCsv(std::string_view text) {
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    const auto headerEnd = text.find_first_of("\r\n");
    const std::string_view header = text.substr(0, headerEnd);
    const char separator = header.find(';') != std::string_view::npos ? ';' : ',';
    CellBlock rows = ReadCsvCells(text, separator);

    std::string expected;
    for (int c = 0; c <= LastInputColumn; ++c)
        expected += std::string(c ? ", " : "") + "«" + std::string(ColumnTitle(ColumnAt(c))) + "»";
    const std::string notTable =
        "Это не таблица линии: её первая строка начинается со столбцов " + expected;
    if (rows.empty() || rows[0].size() <= static_cast<std::size_t>(LastInputColumn))
        return notTable;
    for (int c = 0; c <= LastInputColumn; ++c) {
        if (rows[0][static_cast<std::size_t>(c)] != ColumnTitle(ColumnAt(c)))
            return notTable;
    }
    TableFile table;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (Blank(rows[r]))
            continue;
        if (rows[r].size() <= static_cast<std::size_t>(LastInputColumn)) {
            return "В строке " + std::to_string(r + 1) + " файла " +
                   std::to_string(rows[r].size()) + " столбц" + (rows[r].size() == 1 ? "" : "а") +
                   ", а исходных данных в таблице " + std::to_string(LastInputColumn + 1);
        }
        const std::vector<std::string> input(rows[r].begin() + FirstInputColumn,
                                             rows[r].begin() + LastInputColumn + 1);
        ++table.rows;
        if (Blank(input))
            continue; // an element not entered
        if (static_cast<int>(table.entered.size()) + 1 < table.rows) {
            return "В строке " + std::to_string(r + 1) +
                   " файла есть данные, а выше неё строка без данных: введённые элементы "
                   "идут подряд от первого";
        }
        table.entered.push_back(input);
    }
    if (table.entered.empty())
        return std::string("В файле нет ни одного элемента");
    if (table.rows > MaxElements) {
        return "В файле " + std::to_string(table.rows) +
               " строк элементов, а в линии не может "
               "быть больше " +
               std::to_string(MaxElements) + " приёмников";
    }
    return table;
}

std::optional<std::string> ImportTableCsv(LineState& state, std::string_view text,
                                          double otherResistivity,
                                          std::string_view decimalSeparator) {
    auto read = ReadTableCsv(text);
    if (const auto* fault = std::get_if<std::string>(&read))
        return *fault;
    const TableFile& table = std::get<TableFile>(read);
    LineState work = state;
    for (int k = 1; k <= MaxElements; ++k) {
        StoreElement(work, k, {});
        work.EnteredElement[k] = false;
    }
    work.NumberofSink = 1;
    MarkResultsStale(work);
    if (auto fault = PasteBlock(work, table.entered, 1, FirstInputColumn, otherResistivity,
                                decimalSeparator))
        return fault;
    work.NumberofSink = table.rows;
    state = work;
    return std::nullopt;
}

} // namespace kvarnelis
