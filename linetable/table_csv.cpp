// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_csv.h"

#include "core/element.h"
#include "core/element_entry.h"
#include "core/entry_ranges.h"
#include "linetable/table_columns.h"

#include <algorithm>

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
    for (const TableColumn column : TableColumns(state))
        cells.emplace_back(ColumnTitle(column));
    AddRow(text, cells);
    for (int k = 1; k <= ElementsInUse(state); ++k) {
        cells.clear();
        for (const TableColumn column : TableColumns(state))
            cells.push_back(CellText(state, k, column, ","));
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

std::variant<TableFile, std::string> ReadTableCsv(std::string_view text, Method method) {
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    // The first line with anything on it tells the separator: a semicolon,
    // as a spreadsheet with Russian settings writes, or else a comma.
    const auto firstLine = text.find_first_not_of("\r\n");
    const std::string_view first =
        firstLine == std::string_view::npos
            ? std::string_view()
            : text.substr(firstLine, text.find_first_of("\r\n", firstLine) - firstLine);
    const char separator = first.find(';') != std::string_view::npos ? ';' : ',';
    CellBlock rows = ReadCsvCells(text, separator);
    std::size_t r = 0;
    while (r < rows.size() && Blank(rows[r]))
        ++r;
    // The columns run from "Мощность" on, as a pasted block's do. A first row
    // that does not start with a number is a header; one that starts with
    // "№", as the table's own, has the number column before them.
    std::size_t from = 0;
    TableFile table;
    for (auto c = TableColumn::Power; c <= TableColumn::Resistivity;
         c = static_cast<TableColumn>(static_cast<int>(c) + 1))
        table.columns.push_back(c);
    bool standard = method == Method::Standard;
    // The names come before the power where the header names them.
    bool named = false;
    if (r < rows.size() && !ReadDecimal(rows[r][0])) {
        if (TrimmedCell(rows[r][0]) == ColumnTitle(TableColumn::Number))
            from = 1;
        named =
            from < rows[r].size() && TrimmedCell(rows[r][from]) == ColumnTitle(TableColumn::Name);
        if (named)
            table.columns.insert(table.columns.begin(), TableColumn::Name);
        const std::size_t after = from + table.columns.size();
        standard = after < rows[r].size() &&
                   TrimmedCell(rows[r][after]) == ColumnTitle(TableColumn::PowerFactor);
        ++r;
    }
    if (standard) {
        for (const auto c :
             {TableColumn::PowerFactor, TableColumn::Phase, TableColumn::NeutralGauge})
            table.columns.push_back(c);
    }
    const std::size_t inputs = table.columns.size();
    // The resistivity is only for another material and may be left out, and
    // so may the standard method's inputs.
    const std::size_t needed = from + (named ? 1 : 0) +
                               static_cast<std::size_t>(TableColumn::Resistivity) -
                               static_cast<std::size_t>(TableColumn::Power);
    for (; r < rows.size(); ++r) {
        if (Blank(rows[r]))
            continue;
        if (rows[r].size() < needed) {
            return "В строке " + std::to_string(r + 1) + " файла " + ColumnsText(rows[r].size()) +
                   ", а нужно не меньше " + std::to_string(needed) + ": " +
                   (from ? "«" + std::string(ColumnTitle(TableColumn::Number)) + "» и " : "") +
                   "от «" +
                   std::string(ColumnTitle(named ? TableColumn::Name : TableColumn::Power)) +
                   "» до «" + std::string(ColumnTitle(TableColumn::Material)) + "»";
        }
        std::vector<std::string> input(
            rows[r].begin() + static_cast<long>(from),
            rows[r].begin() + static_cast<long>(std::min(rows[r].size(), from + inputs)));
        input.resize(inputs);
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
    auto read = ReadTableCsv(text, state.Calculation.method);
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
    if (auto fault =
            PasteColumns(work, table.entered, 1, table.columns, otherResistivity, decimalSeparator))
        return fault;
    work.NumberofSink = table.rows;
    state = work;
    return std::nullopt;
}

} // namespace kvarnelis
