// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <string>
#include <string_view>

namespace kvarnelis {

// The columns of the line's table: the element's input, then the results.
enum class TableColumn {
    Number,
    Power,
    SinkVoltage,
    Length,
    Gauge,
    Material,
    Resistivity,
    Current,
    Permissible,
    Load,
    Voltage,
    Drop,
    DropPercent,
    Margin,
};
inline constexpr int TableColumnCount = 14;
// Columns Power..Resistivity are the element's input.
inline constexpr int FirstInputColumn = 1;
inline constexpr int LastInputColumn = 6;

constexpr TableColumn ColumnAt(int index) {
    return static_cast<TableColumn>(index);
}
constexpr bool IsInputColumn(int index) {
    return index >= FirstInputColumn && index <= LastInputColumn;
}

std::string_view ColumnTitle(TableColumn column);

// Whether the column holds words, set to the left, rather than numbers.
constexpr bool ColumnHoldsWords(TableColumn column) {
    return column == TableColumn::Material;
}

// The fill of a row the check reports, in the window and on paper: red,
// green and blue, 0..255.
struct RowFill {
    int red;
    int green;
    int blue;
};
inline constexpr RowFill ProblemRowFill{255, 222, 214};

// The first element not entered, 1..MaxElements + 1: its row is the one
// where a new element can be entered.
int FirstUnentered(const LineState& state);

// The text of a cell of row k, 1..N: the number always; the input of an
// entered element, with its field's decimals; the results while they are
// current, to two decimals as the result listing rounds them. Empty
// otherwise. Numbers use decimalSeparator.
std::string CellText(const LineState& state, int k, TableColumn column,
                     std::string_view decimalSeparator);

// Whether the check reports a problem for row k: its receiver below the
// lowest permitted voltage, or its section above its permissible current.
// Only while the results are current.
bool RowHasProblem(const LineState& state, int k);

} // namespace kvarnelis
