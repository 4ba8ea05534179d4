// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_csv.h"

#include "core/element.h"
#include "core/element_entry.h"
#include "core/entry_ranges.h"
#include "linetable/table_columns.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace kvarnelis {

namespace {

// The inputs of every method, from the power to the resistivity, which a
// table file holds in this order.
constexpr TableColumn CommonInputs[] = {TableColumn::Power,    TableColumn::SinkVoltage,
                                        TableColumn::Length,   TableColumn::Gauge,
                                        TableColumn::Material, TableColumn::Resistivity};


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

// A spreadsheet takes a cell that starts so for a formula, and a line file
// from elsewhere could plant one through a name: such a cell is written
// after an apostrophe, which the spreadsheet shows as text and the import
// takes off again. A name that starts with an apostrophe gets one more, so
// that it comes back as it was.
bool LooksLikeFormula(std::string_view cell) {
    return !cell.empty() &&
           std::string_view("=+-@\t\r'").find(cell.front()) != std::string_view::npos;
}

// The header's title for cos φ by its meaning: as written, with the Cyrillic
// "ф" or a Latin "f" a file in Windows-1251 can hold, with the "?" that
// stands for φ where it could not, without the space, or in words.
bool MeansPowerFactor(std::string_view cell) {
    // Spaces out, and the letters that can occur in small ones: Latin,
    // Cyrillic А..Я and the Greek Φ.
    std::string title;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const auto c = static_cast<unsigned char>(cell[i]);
        const auto next = i + 1 < cell.size() ? static_cast<unsigned char>(cell[i + 1]) : 0;
        if (c == ' ') {
            continue;
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) { // А..П
            title += {'\xD0', static_cast<char>(next + 0x20)};
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) { // Р..Я
            title += {'\xD1', static_cast<char>(next - 0x20)};
            ++i;
        } else if (c == 0xCE && next == 0xA6) { // Φ
            title += "φ";
            ++i;
        } else {
            title += static_cast<char>(std::tolower(c));
        }
    }
    for (const char* known : {"cosφ", "cosф", "cosf", "cos?", "коэффициентмощности"}) {
        if (title == known)
            return true;
    }
    return false;
}

bool Blank(const std::vector<std::string>& row) {
    for (const std::string& cell : row) {
        if (cell.find_first_not_of(" \t") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

void AddCsvRow(std::string& text, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += ';';
        text += Quoted(cells[i], ';');
    }
    text += "\r\n";
}

std::string TableCsv(const LineState& state) {
    std::string text(CsvByteOrderMark);
    std::vector<std::string> cells;
    const std::vector<TableColumn> columns = PrintedColumns(state);
    for (const TableColumn column : columns)
        cells.emplace_back(ColumnTitle(column));
    AddCsvRow(text, cells);
    for (int k = 1; k <= ElementsInUse(state); ++k) {
        cells.clear();
        for (const TableColumn column : columns) {
            std::string cell = CellText(state, k, column, ",");
            // Numbers are the program's own, and a negative margin must stay
            // a number: only words are guarded.
            if (ColumnHoldsWords(column) && LooksLikeFormula(cell))
                cell.insert(0, 1, '\'');
            cells.push_back(std::move(cell));
        }
        AddCsvRow(text, cells);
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
    if (text.starts_with(CsvByteOrderMark))
        text.remove_prefix(CsvByteOrderMark.size());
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
    // Every method's inputs, as the table shows them.
    table.columns.assign(std::begin(CommonInputs), std::end(CommonInputs));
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
        // The wires' column after the material, where a line used them.
        const auto material =
            std::find(table.columns.begin(), table.columns.end(), TableColumn::Material);
        const std::size_t wireAt =
            from + static_cast<std::size_t>(material - table.columns.begin()) + 1;
        if (wireAt < rows[r].size() &&
            TrimmedCell(rows[r][wireAt]) == ColumnTitle(TableColumn::Wire))
            table.columns.insert(material + 1, TableColumn::Wire);
        const std::size_t after = from + table.columns.size();
        standard = after < rows[r].size() && MeansPowerFactor(TrimmedCell(rows[r][after]));
        table.header = true;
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
    const bool wired = std::find(table.columns.begin(), table.columns.end(), TableColumn::Wire) !=
                       table.columns.end();
    const std::size_t needed =
        from + (named ? 1 : 0) + (wired ? 1 : 0) + std::size(CommonInputs) - 1;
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
        // The apostrophe that guarded a name against a spreadsheet's
        // formulas is no part of it.
        if (named && input[0].starts_with('\''))
            input[0].erase(0, 1);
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
                                          std::string_view decimalSeparator, std::string* note) {
    auto read = ReadTableCsv(text, state.Calculation.method);
    if (const auto* fault = std::get_if<std::string>(&read))
        return *fault;
    const TableFile& table = std::get<TableFile>(read);
    // A header that names none of the standard method's columns leaves them
    // at their defaults; the user is told which.
    const bool missing = state.Calculation.method == Method::Standard &&
                         std::find(table.columns.begin(), table.columns.end(),
                                   TableColumn::PowerFactor) == table.columns.end();
    LineState work = state;
    for (int k = 1; k <= MaxElements; ++k) {
        work.Elements[k] = {};
        work.EnteredElement[k] = false;
    }
    work.NumberofSink = 1;
    if (auto fault =
            PasteColumns(work, table.entered, 1, table.columns, otherResistivity, decimalSeparator))
        return fault;
    work.NumberofSink = table.rows;
    state = work;
    if (note) {
        note->clear();
        if (missing)
            *note = "В файле нет столбцов «" + std::string(ColumnTitle(TableColumn::PowerFactor)) +
                    "», «" + std::string(ColumnTitle(TableColumn::Phase)) + "» и «" +
                    std::string(ColumnTitle(TableColumn::NeutralGauge)) +
                    "», и они не прочитаны: у каждого приёмника cos φ 1,00, фаза по его номеру, "
                    "а нулевой провод того же сечения, что и фазный. Проверьте их в таблице.";
    }
    return std::nullopt;
}

} // namespace kvarnelis
