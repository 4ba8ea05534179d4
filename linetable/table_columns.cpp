// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_columns.h"

#include "linetable/column_rows.h"

#include "core/entry_ranges.h"
#include "core/line_check.h"
#include "core/number_text.h"
#include "core/protection.h"
#include "core/standard_method.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kvarnelis {

namespace {

using C = TableColumn;
// The order here is relied on elsewhere: InputColumns takes the first unbroken run of input
// columns, so Name to Resistivity must stay together, and FirstInputColumn is 1 because Number
// alone stands before them.
constexpr std::array SimpleColumns{C::Number,      C::Name,    C::Power,       C::SinkVoltage,
                                   C::Length,      C::Gauge,   C::Material,    C::Wire,
                                   C::Resistivity, C::Current, C::Permissible, C::Load,
                                   C::Voltage,     C::Drop,    C::DropPercent, C::Margin};
// The standard method's inputs after the resistivity, the neutral's current
// after the section's.
constexpr std::array StandardColumns{
    C::Number, C::Name,         C::Power,   C::SinkVoltage,    C::Length,
    C::Gauge,  C::Material,     C::Wire,    C::Resistivity,    C::PowerFactor,
    C::Phase,  C::NeutralGauge, C::Current, C::NeutralCurrent, C::Permissible,
    C::Load,   C::Voltage,      C::Drop,    C::DropPercent,    C::Margin};
// The fault loop's columns come last.
constexpr std::array ProtectionColumns{C::LoopImpedance, C::FaultCurrent};

// Appends second to first at compile time, so the protected layouts repeat no column list and
// follow every change made to the lists they are built from.
template <std::size_t N, std::size_t M>
constexpr std::array<TableColumn, N + M> Joined(const std::array<TableColumn, N>& first,
                                                const std::array<TableColumn, M>& second) {
    std::array<TableColumn, N + M> joined{};
    std::copy(first.begin(), first.end(), joined.begin());
    std::copy(second.begin(), second.end(), joined.begin() + N);
    return joined;
}
// The 16 simple columns and the 2 of the fault loop make 18; the standard method's 20 make 22
// below.
constexpr auto ProtectedSimpleColumns = Joined(SimpleColumns, ProtectionColumns);
constexpr auto ProtectedStandardColumns = Joined(StandardColumns, ProtectionColumns);

} // namespace

TableLayout LayoutOf(const LineState& state) {
    return {.method = state.Calculation.method, .protection = Protected(state)};
}

// The spans point into the constant arrays above, so they stay valid after the call and nothing is
// copied. One branch of each choice is converted explicitly because arrays of different lengths
// have no common type of their own.
std::span<const TableColumn> TableColumns(TableLayout layout) {
    if (layout.method == Method::Standard)
        return layout.protection ? std::span<const TableColumn>(ProtectedStandardColumns)
                                 : StandardColumns;
    return layout.protection ? std::span<const TableColumn>(ProtectedSimpleColumns) : SimpleColumns;
}

bool UsesCatalogueWires(const LineState& state) {
    // Elements are numbered from 1, so place 0 is not looked at, and a wire kept by an element
    // beyond those in use does not count.
    for (int k = 1; k <= ElementsInUse(state); ++k) {
        if (state.EnteredElement[k] && state.Elements[k].wire)
            return true;
    }
    return false;
}

std::vector<TableColumn> PrintedColumns(const LineState& state) {
    std::vector<TableColumn> columns;
    const bool wires = UsesCatalogueWires(state);
    for (const TableColumn column : TableColumns(state)) {
        if (column != TableColumn::Wire || wires)
            columns.push_back(column);
    }
    return columns;
}

// The place depends on the method: Current is at 9 in the simple layout and at 12 in the standard
// one, after the three inputs added there. Wire is counted even where PrintedColumns leaves it
// out, so this index does not fit a printed row.
int ColumnIndex(TableLayout layout, TableColumn column) {
    const auto columns = TableColumns(layout);
    const auto at = std::find(columns.begin(), columns.end(), column);
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
}

std::span<const TableColumn> InputColumns(Method method) {
    // Protection stays false here: its columns come after the results and cannot change the run of
    // inputs.
    const auto columns = TableColumns({.method = method});
    const auto first = std::find_if(columns.begin(), columns.end(), IsInputColumn);
    const auto end = std::find_if_not(first, columns.end(), IsInputColumn);
    return {first, end};
}

// Any kind but these two counts as input, so a kind added to CellKind becomes editable input
// unless it is excluded here.
bool IsInputColumn(TableColumn column) {
    const CellKind kind = RowOf(column).kind;
    return kind != CellKind::Number && kind != CellKind::Result;
}

std::string_view ColumnTitle(TableColumn column) {
    return RowOf(column).title;
}

bool ColumnHoldsWords(TableColumn column) {
    return RowOf(column).words;
}

int FirstUnentered(const LineState& state) {
    int k = 1;
    // The bound is tested before the flag is read, so a full line ends at MaxElements + 1. The
    // search stops at the first gap, whatever is entered after it.
    while (k <= MaxElements && state.EnteredElement[k])
        ++k;
    return k;
}

std::string CellText(const LineState& state, int k, TableColumn column,
                     std::string_view decimalSeparator) {
    const ColumnRow& row = RowOf(column);
    const bool shown = row.kind == CellKind::Number ||
                       (IsInputColumn(column) ? state.EnteredElement[k]
                                              : ResultsCurrent(state) && k <= ElementsInUse(state));
    return shown ? row.text(state, k, decimalSeparator) : std::string();
}

std::string ColumnsText(std::size_t count) {
    return CountedText(count, "столбец", "столбца", "столбцов");
}

std::vector<bool> ProblemRows(const LineState& state) {
    const int rows = ElementsInUse(state);
    // One place more than there are rows lets k index the flags directly: 3 rows give places 0..3,
    // with 0 left false.
    std::vector<bool> marked(static_cast<std::size_t>(rows) + 1, false);
    if (!ResultsCurrent(state))
        return marked;
    for (const CheckFinding& finding : CheckFindings(state)) {
        // The range test keeps a finding that belongs to no row in use from being written outside
        // the flags.
        if (finding.kind != CheckFinding::LineAboveRated && finding.element >= 1 &&
            finding.element <= rows)
            marked[static_cast<std::size_t>(finding.element)] = true;
    }
    return marked;
}

// Runs the whole check for a single row, so a caller that goes through many rows does better to
// take ProblemRows once. A k outside the rows gives false.
bool RowHasProblem(const LineState& state, int k) {
    const std::vector<bool> marked = ProblemRows(state);
    return k >= 1 && k < static_cast<int>(marked.size()) && marked[static_cast<std::size_t>(k)];
}

} // namespace kvarnelis
