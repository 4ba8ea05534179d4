// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/element_entry.h"
#include "core/line_state.h"
#include "linetable/column_rows.h"
#include "linetable/table_columns.h"

#include <optional>
#include <string>
#include <variant>

namespace kvarnelis {

// The element's fields as the editor holds them once element k is on show;
// for an element not entered, the editor's start values. otherResistivity
// is what the editor's field for another material holds (Ohm·mm²/m): it
// stays there for copper and aluminium.
ElementEntry EntryOf(const LineState& state, int k, double otherResistivity);

// Whether row k's input can be edited: an entered element, or the first one
// not entered, within 1..N.
bool RowEditable(const LineState& state, int k);

// The value a cell's editor starts from; for a row not entered, that of the
// editor's start values.
CellEntry CellValue(const LineState& state, int k, TableColumn column);

// A cell edit, as if element k had been shown in the editor, that one field
// changed and "Применить" pressed: the same values, and the same state
// afterwards; the standard method's inputs, which the editor lacks, are
// taken over as typed. Only for an editable row and an input column; a
// value of another type than the column's, an item not in its list, or a
// phase but A on a single-phase line, changes nothing. A name is no part of
// the calculation: on an entered element it leaves the results current; a
// name that breaks the rule of MaxElementNameLength changes nothing.
void EditCell(LineState& state, int k, TableColumn column, const CellEntry& value,
              double otherResistivity);

enum class RowCommand {
    Insert, // start values before row k
    Delete,
    Repeat, // a copy of element k below it
};

// Why the command cannot be done on row k, in a sentence for the user;
// nothing when it can.
std::optional<std::string> RowCommandRefusal(const LineState& state, RowCommand command, int k);

// Inserting and deleting shift the elements after row k and change N by
// one; the results are no longer current. On a three-phase line the
// elements that move keep the phases they had.
void DoRowCommand(LineState& state, RowCommand command, int k);

// Rows first+1..last take row first's value in this column, each as a cell
// edit, as far as the rows are editable.
void FillDown(LineState& state, TableColumn column, int first, int last, double otherResistivity);

} // namespace kvarnelis
