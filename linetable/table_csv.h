// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "linetable/table_block.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kvarnelis {

// The table as a spreadsheet in a Russian locale reads it: UTF-8 with a
// byte-order mark, a header row of the column titles, then one row per
// element 1..N, semicolons between the cells, the decimal comma and CRLF
// line ends.
std::string TableCsv(const LineState& state);

// One row of a table file as TableCsv writes it: cells quoted where they
// hold a semicolon, a quote or a line end, semicolons between, CRLF after.
void AddCsvRow(std::string& text, const std::vector<std::string>& cells);

// The byte-order mark a table file opens with, which a spreadsheet takes
// for UTF-8.
inline constexpr std::string_view CsvByteOrderMark = "\xEF\xBB\xBF";

// Splits CSV text into rows of cells: quoted cells may hold the separator,
// quotes doubled and line ends; LF or CRLF ends a row.
CellBlock ReadCsvCells(std::string_view text, char separator);

// What a table file holds: the input columns, Power..Resistivity and with
// the standard method's own after them, of the rows of entered elements,
// and the number of rows, N. Rows of elements not entered, with no input,
// may follow the entered ones.
struct TableFile {
    std::vector<TableColumn> columns; // of each row's cells
    CellBlock entered;
    int rows = 0;
    bool header = false; // whether a header row named the columns

    bool operator==(const TableFile&) const = default;
};

// A table file as a pasted block is read: the columns from "Мощность" on,
// semicolons or commas between the cells, the resistivity only for another
// material. A first row that does not start with a number is a header; one
// that starts with "№", as TableCsv's own, puts the number column first.
// The standard method's inputs follow the resistivity where the header names
// cos φ there, by its meaning ("cos φ", "cos ф", "cosf", "коэффициент
// мощности", in any case), or, with no header, where method is the standard one; the
// names before the power where the header names "Название" there.
// Columns after the inputs, as the results, are passed over. A file of
// another shape gives its fault's message.
std::variant<TableFile, std::string> ReadTableCsv(std::string_view text,
                                                  Method method = Method::Simple);

// The line with its elements replaced by the rows of a table file, N the
// number of rows; the settings stay, and a file with no header is read as
// the line's method shows the table. Checked whole as a paste is: on a
// fault the state is left as it was and the message comes back. In note,
// what of the line's columns the file did not hold and was not read.
std::optional<std::string> ImportTableCsv(LineState& state, std::string_view text,
                                          double otherResistivity,
                                          std::string_view decimalSeparator,
                                          std::string* note = nullptr);

} // namespace kvarnelis
