// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/element.h"
#include "core/element_entry.h"
#include "core/entry_ranges.h"
#include "core/line_state.h"
#include "linetable/table_columns.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kvarnelis {

// A cross-section as the table's editor holds it: its item of GaugeList.
struct GaugeItem {
    int index = 0;
    bool operator==(const GaugeItem&) const = default;
};

// The neutral's cross-section left empty: as thick as the phase.
struct SameAsPhase {
    bool operator==(const SameAsPhase&) const = default;
};

// A wire of the catalogue by its mark; empty for none.
struct WireChoice {
    std::string mark;
    bool operator==(const WireChoice&) const = default;
};

// A cell's value in the type of its column: power (VA) and voltage (V)
// whole, length (m), resistivity (Ohm·mm²/m) and cos φ real, the
// cross-sections as their items, the material and the phase as themselves,
// the name as its text.
using CellEntry =
    std::variant<int, double, GaugeItem, Material, Phase, SameAsPhase, std::string, WireChoice>;

// How a column's cells are edited, by the type of their value.
enum class CellKind {
    Number,       // the element's number, never edited
    Whole,        // int, in the row's whole range
    Real,         // double, in the row's real range
    Gauge,        // GaugeItem
    NeutralGauge, // GaugeItem, or SameAsPhase
    Material,     // Material
    Phase,        // Phase
    Wire,         // WireChoice, of CatalogueInUse()
    Text,         // std::string of at most the row's length
    Result,       // a result of the calculation, never edited
};

// A cell edit of element k under way: the editor's fields as "Применить"
// would take them, and, once a column the editor lacks is edited, the
// element that accepting them stores, with that column's value in it.
struct CellEdit {
    const LineState& state;
    int k;
    ElementEntry entry;
    std::optional<Element> beyond = std::nullopt;

    Element& Beyond() {
        if (!beyond)
            beyond = AcceptedValues(state, k, entry);
        return *beyond;
    }
};

// A cell of a pasted block or a table file: its place and its text,
// trimmed.
struct PastedCell {
    int element;
    TableColumn column;
    std::string text;
};
// Why a pasted cell is refused, in a sentence naming its row, its column
// and its text.
struct CellFault {
    std::string text;
};
[[noreturn]] void Refuse(const PastedCell& cell, const std::string& why);
// What the cells read before it in the same row said, for a cell that
// depends on them: the material named, whose resistivity a later cell must
// match, and the catalogue wire, whose own cross-sections its row shows. A
// row's wire is read before its other cells.
struct PastedRow {
    std::optional<Material> material;
    const WireItem* wire = nullptr;
};
// A pasted cell as an edit: the column it edits and the value.
using CellWrite = std::pair<TableColumn, CellEntry>;

// Everything the table knows of one column. The model, the editors, copy
// and paste, fill, the table file and the report all read it, so that a
// new column is one row of ColumnRows.
struct ColumnRow {
    TableColumn column;
    std::string_view title;
    CellKind kind;
    bool words = false;      // holds words, set to the left, rather than numbers
    bool calculated = true;  // an input the calculation reads; a name is not one
    IntegerRange whole = {}; // a Whole cell's range
    RealRange real = {};     // a Real cell's range and decimals
    int length = 0;          // a Text cell's most characters
    // The cell's text for element k: an entered element's input, or a
    // current result. Numbers use separator.
    std::string (*text)(const LineState& state, int k, std::string_view separator) = nullptr;
    // The value an input cell's editor starts from, for element k as
    // `element` holds it (the editor's start values for a row not entered).
    CellEntry (*value)(const LineState& state, int k, const Element& element) = nullptr;
    // Puts the value into the edit; false where it is not the column's
    // (another type, an item not in its list, a phase the line cannot have).
    bool (*edit)(CellEdit& edit, const CellEntry& value) = nullptr;
    // A pasted cell as an edit; nothing where it leaves the element as it
    // is. Throws CellFault on a text the column cannot take.
    std::optional<CellWrite> (*read)(const PastedCell& cell, const LineState& state, PastedRow& row,
                                     std::string_view separator) = nullptr;
};

const ColumnRow& RowOf(TableColumn column);

} // namespace kvarnelis
