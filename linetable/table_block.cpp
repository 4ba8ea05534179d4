// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_block.h"

#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "linetable/table_columns.h"
#include "linetable/table_edits.h"

#include <cmath>

namespace kvarnelis {

namespace {

// Pastes a block of spreadsheet cells into the line, either whole or not at all. PasteBlock checks
// the block's shape and its place in the table, and PasteColumns checks the rows it would fill and
// hands them one by one to PasteRow, which turns cells into edits. A cell that can't be taken
// throws a Fault, which PasteColumns catches and returns as text. The edits go to a copy of the
// state that replaces the caller's only after the last row has passed.
struct Fault {
    std::string text;
};

// One cell's place and text, for the messages.
struct Cell {
    int element;
    TableColumn column;
    std::string text;

    // Builds the Fault and leaves the throw to the caller. The reason finishes a sentence already
    // begun with the row, the column and the cell's text, so it is worded as a clause.
    Fault Wrong(const std::string& why) const {
        return {"В строке №" + std::to_string(element) + ", в столбце «" +
                std::string(ColumnTitle(column)) + "» стоит «" + ShortenedText(text) + "», а " +
                why};
    }
};

// The cell's number, held to the field's rule.
double Value(const Cell& cell, ValueField field, std::string_view separator) {
    // Text that is no number and a number outside the field's rule are refused in different words.
    // An empty cell counts as no number, so a column that allows empty cells must test for them
    // before calling this.
    const auto value = ReadDecimal(cell.text);
    if (!value)
        throw cell.Wrong(std::string(FieldName(field)) + " задаётся числом");
    if (const auto fault = ValueFault(field, *value, separator))
        throw cell.Wrong(*fault);
    return *value;
}

// A power (VA) or a voltage (V): the rule of the field allows whole numbers
// alone.
int Whole(const Cell& cell, ValueField field, std::string_view separator) {
    return static_cast<int>(std::lround(Value(cell, field, separator)));
}

// A material by its item's name, in any letter case of the first letter,
// or a resistivity in Ohm·mm²/m.
struct MaterialCell {
    // Empty when the cell gave a number instead of a name.
    std::optional<Material> named;
    double resistivity = 0;
};

// Tries the item names first, then the other spellings, and only then a number, so "0,05" comes
// back with no name and a resistivity of 0.05.
MaterialCell MaterialOfCell(const Cell& cell, std::string_view separator) {
    for (const MaterialEntry& entry : Materials) {
        if (cell.text == entry.item)
            return {entry.material, entry.resistivity};
    }
    // The names as they are often typed, all in small letters.
    if (cell.text == "медь")
        return {Material::Copper, CopperResistivity};
    if (cell.text == "алюминий")
        return {Material::Aluminium, AluminiumResistivity};
    // The 0 goes no further: for a named material PasteRow passes on the name alone.
    if (cell.text == "Другой")
        return {Material::Other, 0};
    // Tested ahead of Value so that a misspelt name is answered with the list of materials and not
    // with a demand for a number.
    if (!ReadDecimal(cell.text)) {
        throw cell.Wrong("материал — это «Медь», «Алюминий», «другой» или удельное "
                         "сопротивление в Ом·мм.кв/м");
    }
    return {std::nullopt, Value(cell, ValueField::Resistivity, separator)};
}

// A phase by its name; the letters also as a Russian keyboard types them.
Phase PhaseOfCell(const Cell& cell, const LineState& state) {
    std::string name = cell.text;
    // The Cyrillic letters are paired by look, not by sound: «В» stands for B and «С» for C.
    for (const auto& [russian, latin] : {std::pair{"А", "A"},
                                         {"а", "A"},
                                         {"В", "B"},
                                         {"в", "B"},
                                         {"С", "C"},
                                         {"с", "C"},
                                         {"a", "A"},
                                         {"b", "B"},
                                         {"c", "C"}}) {
        // Replaces each occurrence, so "аВс" typed in mixed alphabets still becomes "ABC". The
        // search ends because no replacement contains the text being sought.
        for (auto at = name.find(russian); at != std::string::npos; at = name.find(russian))
            name.replace(at, std::string_view(russian).size(), latin);
    }
    for (std::size_t p = 0; p < PhaseNames.size(); ++p) {
        if (name != PhaseNames[p])
            continue;
        // The index is the phase, so PhaseNames must keep the order of the Phase enumerators.
        const auto phase = static_cast<Phase>(p);
        // Depends on the supply system alone, whichever method is chosen.
        if (phase != Phase::A && state.Calculation.system == SupplySystem::SinglePhase)
            throw cell.Wrong("на однофазной линии все приёмники на фазе «A»: чтобы ввести фазы "
                             "B, C и ABC, сначала выберите в «Параметры расчёта…» систему "
                             "«Трёхфазная с нулевым проводом»");
        return phase;
    }
    throw cell.Wrong("фаза — это «A», «B», «C» или «ABC»");
}

// Row k's cells taken into the line, as edits from left to right.
void PasteRow(LineState& state, const std::vector<std::string>& cells, int k,
              std::span<const TableColumn> columns, double otherResistivity,
              std::string_view separator) {
    // The row's material cell, kept so that a resistivity cell further right can be checked
    // against it. It stays empty while no material cell has been read.
    std::optional<MaterialCell> material;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Trimmed before any test, so a cell of spaces alone counts as empty below.
        const Cell cell{k, columns[i], std::string(TrimmedCell(cells[i]))};
        switch (cell.column) {
        // The number in the cell is not even read: a row goes to element k by its position in the
        // block.
        case TableColumn::Number:
            break;
        case TableColumn::Name:
            if (const auto fault = LineTextFault(cell.text, MaxElementNameLength))
                throw cell.Wrong(*fault);
            EditCell(state, k, TableColumn::Name, cell.text, otherResistivity);
            break;
        case TableColumn::Power:
            EditCell(state, k, TableColumn::Power, Whole(cell, ValueField::Power, separator),
                     otherResistivity);
            break;
        case TableColumn::SinkVoltage:
            EditCell(state, k, TableColumn::SinkVoltage,
                     Whole(cell, ValueField::SinkVoltage, separator), otherResistivity);
            break;
        case TableColumn::Length:
            EditCell(state, k, TableColumn::Length, Value(cell, ValueField::Length, separator),
                     otherResistivity);
            break;
        case TableColumn::Gauge:
            // Value throws first for a number the rule refuses. The dereference relies on the rule
            // admitting only sections that GaugeItemOf knows, so the two must change together.
            EditCell(state, k, TableColumn::Gauge,
                     GaugeItem{*GaugeItemOf(Value(cell, ValueField::Gauge, separator))},
                     otherResistivity);
            break;
        case TableColumn::Material:
            material = MaterialOfCell(cell, separator);
            // A bare number is entered as if it stood in the resistivity column.
            if (!material->named)
                EditCell(state, k, TableColumn::Resistivity, material->resistivity,
                         otherResistivity);
            else
                EditCell(state, k, TableColumn::Material, *material->named, otherResistivity);
            break;
        case TableColumn::Resistivity: {
            // Left empty, as copper and aluminium leave it: the material
            // tells the resistivity.
            if (cell.text.empty())
                break;
            const double value = Value(cell, ValueField::Resistivity, separator);
            // Copper or aluminium already fixes the resistivity, so «Медь» beside a value
            // recognised as aluminium contradicts itself and is refused. After «другой» or a
            // numeric material cell there is nothing to contradict, and this later value is
            // applied over the earlier edit.
            if (material && material->named && *material->named != Material::Other &&
                RecogniseMaterial(value) != *material->named) {
                throw cell.Wrong("у материала «" + std::string(MaterialOf(*material->named).item) +
                                 "» в той же строке другое удельное сопротивление");
            }
            EditCell(state, k, TableColumn::Resistivity, value, otherResistivity);
            break;
        }
        // On a line of the standard method an empty cos φ or phase is
        // refused, as an empty length is: a default would judge a three-phase
        // workshop as a single-phase receiver without a word. Otherwise they
        // stay as they are, as a cell of a table file that had none.
        case TableColumn::PowerFactor:
            // The refusal of an empty cell comes from Value, which finds no number in it.
            if (!cell.text.empty() || state.Calculation.method == Method::Standard)
                EditCell(state, k, TableColumn::PowerFactor,
                         Value(cell, ValueField::PowerFactor, separator), otherResistivity);
            break;
        case TableColumn::Phase:
            // Here an empty cell matches no phase name and falls through to the last throw of
            // PhaseOfCell.
            if (!cell.text.empty() || state.Calculation.method == Method::Standard)
                EditCell(state, k, TableColumn::Phase, PhaseOfCell(cell, state), otherResistivity);
            break;
        // Unlike an empty cos φ, an empty cell here is an edit in its own right and not a cell
        // passed over.
        case TableColumn::NeutralGauge:
            // Empty means as thick as the phase.
            if (cell.text.empty())
                EditCell(state, k, TableColumn::NeutralGauge, SameAsPhase{}, otherResistivity);
            else
                EditCell(state, k, TableColumn::NeutralGauge,
                         GaugeItem{*GaugeItemOf(Value(cell, ValueField::NeutralGauge, separator))},
                         otherResistivity);
            break;
        // Even an empty cell in such a column refuses the whole block.
        default:
            throw cell.Wrong("результаты расчёта не вставляются: вставить можно только "
                             "исходные данные");
        }
    }
}

} // namespace

// k counts rows from 1, while column counts from 0, as an index into TableColumns.
std::optional<std::string> PasteBlock(LineState& state, const CellBlock& block, int k, int column,
                                      double otherResistivity, std::string_view decimalSeparator) {
    // A lone line break splits into one row with one empty cell, so it is treated like an empty
    // clipboard.
    if (block.empty() ||
        (block.size() == 1 && block[0].size() == 1 && TrimmedCell(block[0][0]).empty()))
        return "В буфере обмена нет данных для вставки";
    // The first row sets the width for the rest: rows of 3, 3 and 2 cells are refused at row 3.
    const std::size_t width = block[0].size();
    for (std::size_t r = 1; r < block.size(); ++r) {
        if (block[r].size() != width) {
            return "Вставляемый блок неровный: в его первой строке " + ColumnsText(width) +
                   ", а в строке " + std::to_string(r + 1) + " — " +
                   std::to_string(block[r].size());
        }
    }
    const int count = ColumnCount(state);
    // In a table of 10 columns, a block 3 wide pasted at column 8 would need 11, and the message
    // says 2 are left.
    if (column + static_cast<int>(width) > count)
        return "Вставляемый блок шире таблицы: в нём " + ColumnsText(width) +
               ", а от этого столбца до края таблицы " + std::to_string(count - column);
    // The number column is passed over, so a block of numbers alone would
    // only raise N and enter nothing.
    if (column + static_cast<int>(width) - 1 < FirstInputColumn)
        return std::string("Во вставляемом блоке нет исходных данных: номера строк не "
                           "вставляются, вставьте и столбцы от «") +
               std::string(ColumnTitle(ColumnAt(state, FirstInputColumn))) + "» правее";
    // The slice starts at the target column, so cell i of a row belongs to columns[i]: column 2
    // and width 3 give columns 2 to 4. The width checks above keep it inside the table.
    return PasteColumns(state, block, k,
                        TableColumns(state).subspan(static_cast<std::size_t>(column), width),
                        otherResistivity, decimalSeparator);
}

// A row may have fewer cells than there are columns, and the columns left over are then not
// edited. It must not have more, since the span is cut to the row's length.
std::optional<std::string> PasteColumns(LineState& state, const CellBlock& block, int k,
                                        std::span<const TableColumn> columns,
                                        double otherResistivity,
                                        std::string_view decimalSeparator) {
    // Three rows pasted at row 5 end at row 7.
    const int last = k + static_cast<int>(block.size()) - 1;
    if (last > MaxElements) {
        return "В линии не может быть больше " + std::to_string(MaxElements) +
               " приёмников, а вставляемый блок доходит до строки №" + std::to_string(last);
    }
    // Entered elements form one run from element 1, and RecordOf stops at the first gap. With
    // elements 1 to 4 entered, a block may start at row 5 at the latest.
    if (k > FirstUnentered(state)) {
        return "Вставлять можно в строки введённых элементов и в первую строку без данных, №" +
               std::to_string(FirstUnentered(state));
    }
    LineState work = state;
    try {
        for (std::size_t r = 0; r < block.size(); ++r) {
            const int element = k + static_cast<int>(r);
            // N grows just far enough to take in the row and never shrinks: with N = 4, three rows
            // pasted at row 3 raise it to 5.
            work.NumberofSink = std::max(work.NumberofSink, element);
            PasteRow(work, block[r], element, columns.first(block[r].size()), otherResistivity,
                     decimalSeparator);
        }
    } catch (const Fault& fault) {
        // Only the first fault is reported, and the edits made before it are dropped with the
        // copy.
        return fault.text;
    }
    state = work;
    return std::nullopt;
}

} // namespace kvarnelis
