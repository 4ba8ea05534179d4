// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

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

// A number typed in a spreadsheet's way: a decimal comma or point, spaces
// (also no-break ones) between the digit groups ignored. Nothing when the
// text is not a plain decimal number.
std::optional<double> ReadDecimal(std::string_view text);

// The block put into the table from row k, 1..MaxElements, and column
// `column` on: each row an element, each cell as a cell edit of it. Cells
// of the number column are skipped, and rows beyond N raise N. The block
// is checked whole first, by the rules of a line file: on any fault the
// state is left as it was and the fault's message, naming the row, the
// column and the value, comes back. Numbers in it use decimalSeparator.
std::optional<std::string> PasteBlock(LineState& state, const CellBlock& block, int k, int column,
                                      double otherResistivity, std::string_view decimalSeparator);

} // namespace kvarnelis
