// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_block.h"

#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "linetable/table_columns.h"
#include "linetable/table_edits.h"

#include <algorithm>
#include <cmath>

namespace kvarnelis {

namespace {

// Row k's cells taken into the line, as edits from left to right.
void PasteRow(LineState& state, const std::vector<std::string>& cells, int k,
              std::span<const TableColumn> columns, double otherResistivity,
              std::string_view separator) {
    // Made anew for each table row, so a material or wire named in one row never carries over to
    // the cells of the next.
    PastedRow row;
    // The row's wire first: the cross-sections before it may be its own.
    std::vector<std::size_t> order(cells.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are moved, not cells, so each text stays paired with its column. With the wire in
    // the third of three columns the order becomes 2, 0, 1: the wire first, the others still left
    // to right.
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return columns[i] == TableColumn::Wire; });
    for (const std::size_t i : order) {
        const PastedCell cell{k, columns[i], std::string(TrimmedCell(cells[i]))};
        const ColumnRow& column = RowOf(cell.column);
        // Tested before the check for a missing reader, so a block copied together with its row
        // numbers is accepted, whatever those cells say.
        if (column.kind == CellKind::Number)
            continue;
        if (!column.read)
            Refuse(cell, "результаты расчёта не вставляются: вставить можно только "
                         "исходные данные");
        // The reader sees the state with this row's earlier edits already in it, and the column
        // edited is the one it returns.
        if (const auto write = column.read(cell, state, row, separator))
            EditCell(state, k, write->first, write->second, otherResistivity);
    }
}

} // namespace

std::optional<std::string> PasteBlock(LineState& state, const CellBlock& block, int k, int column,
                                      double otherResistivity, std::string_view decimalSeparator) {
    // Only a lone blank cell counts as no data; a larger block of blanks goes on to the column
    // readers.
    if (block.empty() ||
        (block.size() == 1 && block[0].size() == 1 && TrimmedCell(block[0][0]).empty()))
        return "В буфере обмена нет данных для вставки";
    const std::size_t width = block[0].size();
    // The columns are cut to the first row's width below, so a longer row would have cells with no
    // column.
    for (std::size_t r = 1; r < block.size(); ++r) {
        if (block[r].size() != width) {
            return "Вставляемый блок неровный: в его первой строке " + ColumnsText(width) +
                   ", а в строке " + std::to_string(r + 1) + " — " +
                   std::to_string(block[r].size());
        }
    }
    const int count = ColumnCount(state);
    // Columns count from 0: in a table of 10, a block of 2 fits from column 8, while one of 3 is
    // refused with 2 left.
    if (column + static_cast<int>(width) > count)
        return "Вставляемый блок шире таблицы: в нём " + ColumnsText(width) +
               ", а от этого столбца до края таблицы " + std::to_string(count - column);
    // The number column is passed over, so a block of numbers alone would
    // only raise N and enter nothing.
    if (column + static_cast<int>(width) - 1 < FirstInputColumn)
        return std::string("Во вставляемом блоке нет исходных данных: номера строк не "
                           "вставляются, вставьте и столбцы от «") +
               std::string(ColumnTitle(ColumnAt(state, FirstInputColumn))) + "» правее";
    return PasteColumns(state, block, k,
                        TableColumns(state).subspan(static_cast<std::size_t>(column), width),
                        otherResistivity, decimalSeparator);
}

std::optional<std::string> PasteColumns(LineState& state, const CellBlock& block, int k,
                                        std::span<const TableColumn> columns,
                                        double otherResistivity,
                                        std::string_view decimalSeparator) {
    // A block of 4 rows put at k = 3 ends at row 6.
    const int last = k + static_cast<int>(block.size()) - 1;
    if (last > MaxElements) {
        return "В линии не может быть больше " + std::to_string(MaxElements) +
               " приёмников, а вставляемый блок доходит до строки №" + std::to_string(last);
    }
    if (k > FirstUnentered(state)) {
        return "Вставлять можно в строки введённых элементов и в первую строку без данных, №" +
               std::to_string(FirstUnentered(state));
    }
    // Edits go into a copy, so a fault in a late row also discards the rows before it.
    LineState work = state;
    try {
        for (std::size_t r = 0; r < block.size(); ++r) {
            const int element = k + static_cast<int>(r);
            // N grows before the row's edits, so the element they change is already within it; a
            // paste inside the line leaves N alone.
            work.NumberofSink = std::max(work.NumberofSink, element);
            // A row may have fewer cells than there are columns and then fills the leading ones,
            // but it must not have more.
            PasteRow(work, block[r], element, columns.first(block[r].size()), otherResistivity,
                     decimalSeparator);
        }
    } catch (const CellFault& fault) {
        return fault.text;
    }
    state = work;
    return std::nullopt;
}

} // namespace kvarnelis
