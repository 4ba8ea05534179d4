// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnelis {

// The columns of the line's table: the element's input, then the results.
// The standard method's own columns are shown with that method alone.
enum class TableColumn {
    Number,
    Name, // a name of the element's own, for the report
    Power,
    SinkVoltage,
    Length,
    Gauge,
    Material,
    Wire, // a wire of the catalogue, or none
    Resistivity,
    PowerFactor,  // the standard method's
    Phase,        // the standard method's
    NeutralGauge, // the standard method's
    Current,
    NeutralCurrent, // the standard method's
    Permissible,
    Load,
    Voltage,
    Drop,
    DropPercent,
    Margin,
    LoopImpedance, // with a protective device
    FaultCurrent,  // with a protective device
};

// What decides the table's columns: the line's method, and whether it has a
// protective device, whose fault loops follow the results.
struct TableLayout {
    Method method = Method::Simple;
    bool protection = false;

    bool operator==(const TableLayout&) const = default;
};
TableLayout LayoutOf(const LineState& state);

// The columns the table shows, left to right, and the element's input among
// them.
std::span<const TableColumn> TableColumns(TableLayout layout);
std::span<const TableColumn> InputColumns(Method method);
inline std::span<const TableColumn> TableColumns(const LineState& state) {
    return TableColumns(LayoutOf(state));
}
inline int ColumnCount(const LineState& state) {
    return static_cast<int>(TableColumns(state).size());
}
// The column at index, 0..ColumnCount - 1.
inline TableColumn ColumnAt(const LineState& state, int index) {
    return TableColumns(state)[static_cast<std::size_t>(index)];
}
// The columns a table file and the report's table hold: the table's, the
// wire's left out of a line that uses none, so that such a line's file is
// read by the spreadsheets made for it before.
std::vector<TableColumn> PrintedColumns(const LineState& state);
// Whether any of elements 1..N has a catalogue wire.
bool UsesCatalogueWires(const LineState& state);
// Where column stands among the method's columns; -1 where it is not shown.
int ColumnIndex(TableLayout layout, TableColumn column);
// Where the element's input starts, in either method's columns.
inline constexpr int FirstInputColumn = 1;

// Whether the column holds the element's input, which can be edited.
bool IsInputColumn(TableColumn column);

std::string_view ColumnTitle(TableColumn column);

// Whether the column holds words, set to the left, rather than numbers.
bool ColumnHoldsWords(TableColumn column);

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

// A count of columns in words: "1 столбец", "3 столбца", "5 столбцов".
std::string ColumnsText(std::size_t count);

// The text of a cell of row k, 1..N: the number always; the input of an
// entered element, with its field's decimals; the results while they are
// current, to two decimals as the result listing rounds them. Empty
// otherwise. Numbers use decimalSeparator.
std::string CellText(const LineState& state, int k, TableColumn column,
                     std::string_view decimalSeparator);

// The rows the check marks, row k at [k], 0..N: any finding of the check
// for receiver k or for section k, but the head current above In, which
// is the whole line's and no one row's. None while the results are not
// current.
std::vector<bool> ProblemRows(const LineState& state);
// One row of them, 1..N.
bool RowHasProblem(const LineState& state, int k);

} // namespace kvarnelis
