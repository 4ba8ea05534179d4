// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnelis {

// A rectangular block of cell texts, row by row, as a spreadsheet copies
// it.
using CellBlock = std::vector<std::vector<std::string>>;

// Text split into rows at line ends (LF or CRLF) and into cells at the
// separator. A line end after the last row ends it and opens no new one.
CellBlock SplitRows(std::string_view text, char separator);

// A cell's text without the spaces, tabs and carriage returns around it.
std::string_view TrimmedCell(std::string_view text);

// A number typed in a spreadsheet's way: a decimal comma or point, spaces
// (also no-break ones) between the digit groups ignored. Nothing when the
// text is not a plain decimal number.
std::optional<double> ReadDecimal(std::string_view text);

} // namespace kvarnelis
