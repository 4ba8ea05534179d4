// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_edits.h"

#include "core/element.h"
#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "core/standard_method.h"
#include "core/start_values.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"

#include <cmath>

namespace kvarnelis {

namespace {

// The line's own settings in the form AcceptElement takes, so that an edited cell passes them back
// unchanged. Only a DoubleLength of 2 counts as doubled.
LineSettings SettingsOf(const LineState& state) {
    return {.supply = state.VoltageofLine,
            .receivers = state.NumberofSink,
            .doubleLength = state.DoubleLength == 2};
}

// Elements from..MaxElements - 1 move one place on; the last one falls off,
// which the refusals never let happen to an entered one.
void ShiftUp(LineState& state, int from) {
    // Goes from the top down so that each element is copied before its place is overwritten. Place
    // from keeps its old element and flag, which the caller must then replace.
    for (int i = MaxElements; i > from; --i) {
        state.Elements[i] = state.Elements[i - 1];
        state.EnteredElement[i] = state.EnteredElement[i - 1];
    }
}

// The mirror of ShiftUp: it goes upwards, and the element at from is overwritten first.
void ShiftDown(LineState& state, int from) {
    for (int i = from; i < MaxElements; ++i) {
        state.Elements[i] = state.Elements[i + 1];
        state.EnteredElement[i] = state.EnteredElement[i + 1];
    }
    // Without this the last element would stand twice, at MaxElements - 1 and at MaxElements.
    state.Elements[MaxElements] = {};
    state.EnteredElement[MaxElements] = false;
}

// Fields not named here keep the defaults of Element itself.
Element StartElement() {
    return {.power = ElementDefaults.power,
            .sinkVoltage = ElementDefaults.sinkVoltage,
            .length = ElementDefaults.length,
            .gauge = GaugeList[ElementDefaults.gaugeIndex].value,
            .resistivity = MaterialOf(ElementDefaults.material).resistivity};
}

} // namespace

// Turns a stored element into the editor's form. The material is worked out from the resistivity,
// and the caller's otherResistivity is used unless the element is itself of another material,
// whose own value then wins.
ElementEntry EntryOf(const LineState& state, int k, double otherResistivity) {
    if (!state.EnteredElement[k]) {
        const Element start = StartElement();
        return {.power = start.power,
                .sinkVoltage = start.sinkVoltage,
                .length = start.length,
                .gauge = start.gauge,
                .material = ElementDefaults.material,
                .otherResistivity = otherResistivity};
    }
    const Element element = state.Elements[k];
    const Material material = RecogniseMaterial(element.resistivity);
    return {.power = element.power,
            .sinkVoltage = element.sinkVoltage,
            .length = element.length,
            .gauge = element.gauge,
            .material = material,
            .otherResistivity =
                material == Material::Other ? element.resistivity : otherResistivity};
}

bool RowEditable(const LineState& state, int k) {
    return k >= 1 && k <= state.NumberofSink && k <= FirstUnentered(state);
}

CellEntry CellValue(const LineState& state, int k, TableColumn column) {
    const ColumnRow& row = RowOf(column);
    if (!row.value)
        return 0;
    // A row not yet entered starts from the editor's start values.
    return row.value(state, k, state.EnteredElement[k] ? state.Elements[k] : StartElement());
}

// Builds the change in a CellEdit first, and stores the result only after the column's edit
// function has accepted the value. A row that cannot be edited, or a column without such a
// function, is passed over silently.
void EditCell(LineState& state, int k, TableColumn column, const CellEntry& value,
              double otherResistivity) {
    const ColumnRow& row = RowOf(column);
    if (!RowEditable(state, k) || !row.edit)
        return;
    CellEdit edit{state, k, EntryOf(state, k, otherResistivity)};
    // What the calculation does not read is written alone into an entered
    // element: the results stay current.
    const bool alone = !row.calculated && state.EnteredElement[k];
    if (alone)
        edit.beyond = state.Elements[k];
    if (!row.edit(edit, value))
        return;
    // This path goes round AcceptElement on purpose, as accepting would treat the line as changed.
    if (alone) {
        state.Elements[k] = *edit.beyond;
        return;
    }
    // What the editor lacks is set on the element accepting it stores.
    const Element wanted = edit.beyond ? *edit.beyond : AcceptedValues(state, k, edit.entry);
    // A value typed over itself changes nothing, not even whether the
    // results are current.
    if (state.EnteredElement[k] && state.Elements[k] == wanted)
        return;
    AcceptElement(state, SettingsOf(state), k, edit.entry);
    // Has to follow AcceptElement, which stores the entry alone; wanted also carries the fields
    // the entry has no place for.
    state.Elements[k] = wanted;
}

std::optional<std::string> RowCommandRefusal(const LineState& state, RowCommand command, int k) {
    // Comes first because the tests below use k as an index.
    if (k < 1 || k > state.NumberofSink)
        return "Такого элемента в линии нет";
    const bool grows = command != RowCommand::Delete;
    // The last place is tested as well as the count: an element can still be entered there beyond
    // NumberofSink, and ShiftUp would drop it.
    if (grows && (state.NumberofSink >= MaxElements || state.EnteredElement[MaxElements]))
        return "В линии не может быть больше " + std::to_string(MaxElements) + " приёмников";
    if (command == RowCommand::Delete && state.NumberofSink <= 1)
        return "В линии должен остаться хотя бы один приёмник";
    // The first row not entered is still allowed: with 1..3 entered, inserting at 4 adds to the
    // end, while inserting at 5 would leave a gap.
    if (command == RowCommand::Insert && k > FirstUnentered(state))
        return "Вставить элемент можно только среди введённых";
    if (command == RowCommand::Repeat && !state.EnteredElement[k])
        return "Повторить можно только введённый элемент";
    return std::nullopt;
}

// Does nothing where RowCommandRefusal has a message; a caller that wants to show the reason asks
// for it separately.
void DoRowCommand(LineState& state, RowCommand command, int k) {
    if (RowCommandRefusal(state, command, k))
        return;
    // A phase left to the element's number would change as it moves.
    if (state.Calculation.system == SupplySystem::ThreePhase) {
        // Must run before the shift, while each element still has its old number. Elements before
        // k do not move, and those beyond NumberofSink are included because the shifts move them
        // too.
        for (int i = k; i <= MaxElements; ++i) {
            if (state.EnteredElement[i])
                state.PhaseofSink(i) = PhaseOf(state, i);
        }
    }
    switch (command) {
    case RowCommand::Insert:
        ShiftUp(state, k);
        // The new row counts as entered at once, with the start values, so the run of entered
        // elements stays unbroken.
        state.Elements[k] = StartElement();
        state.EnteredElement[k] = true;
        ++state.NumberofSink;
        break;
    case RowCommand::Repeat:
        // The copy goes right after its source: A, B, C with row 2 repeated becomes A, B, B, C.
        ShiftUp(state, k + 1);
        state.Elements[k + 1] = state.Elements[k];
        state.EnteredElement[k + 1] = true;
        ++state.NumberofSink;
        break;
    case RowCommand::Delete:
        ShiftDown(state, k);
        --state.NumberofSink;
        break;
    }
    state.DataEntered = true;
}

// Copies one cell of row first into the rows below through EditCell, so each row gets the same
// treatment as a typed value. Row first must be a valid index, since its flag is read before
// anything else.
void FillDown(LineState& state, TableColumn column, int first, int last, double otherResistivity) {
    if (!state.EnteredElement[first] || !IsInputColumn(column))
        return;
    const CellEntry value = CellValue(state, first, column);
    const double resistivity = state.ResistivityofLine(first);
    // RowEditable is asked again for each row, because filling one row can make the next one
    // editable. The loop stops at the first row that is not.
    for (int k = first + 1; k <= last && RowEditable(state, k); ++k) {
        // Another material is copied with its value.
        const bool other =
            column == TableColumn::Material && RecogniseMaterial(resistivity) == Material::Other;
        // A row's material is recognised from its resistivity, so writing the source's number
        // carries both over.
        if (other)
            EditCell(state, k, TableColumn::Resistivity, resistivity, otherResistivity);
        else
            EditCell(state, k, column, value, otherResistivity);
    }
}

} // namespace kvarnelis
