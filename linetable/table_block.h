// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "linetable/spreadsheet_text.h"
#include "linetable/table_columns.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnelis {

// The block put into the table from row k, 1..MaxElements, and column
// `column` on: each row an element, each cell as a cell edit of it. Cells
// of the number column are skipped, and rows beyond N raise N. The block
// is checked whole first, by the rules of a line file: on any fault the
// state is left as it was and the fault's message, naming the row, the
// column and the value, comes back. Numbers in it use decimalSeparator.
std::optional<std::string> PasteBlock(LineState& state, const CellBlock& block, int k, int column,
                                      double otherResistivity, std::string_view decimalSeparator);

// The same for a block whose cells stand in the given columns, whichever
// the table shows: a table file's.
std::optional<std::string> PasteColumns(LineState& state, const CellBlock& block, int k,
                                        std::span<const TableColumn> columns,
                                        double otherResistivity, std::string_view decimalSeparator);

} // namespace kvarnelis
