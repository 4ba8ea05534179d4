// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_edits.h"

#include "core/element.h"
#include "core/entry_ranges.h"
#include "core/start_values.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"

#include <cmath>

namespace kvarnelis {

namespace {

LineSettings SettingsOf(const LineState& state) {
    return {.supply = state.VoltageofLine,
            .receivers = state.NumberofSink,
            .doubleLength = state.DoubleLength == 2};
}

// Elements from..MaxElements - 1 move one place on; the last one falls off,
// which the refusals never let happen to an entered one.
void ShiftUp(LineState& state, int from) {
    for (int i = MaxElements; i > from; --i) {
        StoreElement(state, i, ElementAt(state, i - 1));
        state.EnteredElement[i] = state.EnteredElement[i - 1];
    }
}

void ShiftDown(LineState& state, int from) {
    for (int i = from; i < MaxElements; ++i) {
        StoreElement(state, i, ElementAt(state, i + 1));
        state.EnteredElement[i] = state.EnteredElement[i + 1];
    }
    StoreElement(state, MaxElements, {});
    state.EnteredElement[MaxElements] = false;
}

// Whether value is the index of one of count items: anything else names no
// cross-section or material.
bool IsItem(double value, std::size_t count) {
    return value >= 0 && value < static_cast<double>(count) && value == std::floor(value);
}

Element StartElement() {
    return {.power = ElementDefaults.power,
            .sinkVoltage = ElementDefaults.sinkVoltage,
            .length = ElementDefaults.length,
            .gauge = GaugeList[ElementDefaults.gaugeIndex].value,
            .resistivity = MaterialOf(ElementDefaults.material).resistivity};
}

} // namespace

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
    const Element element = ElementAt(state, k);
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

double CellValue(const LineState& state, int k, TableColumn column) {
    // A row not yet entered starts from the editor's start values.
    const Element element = state.EnteredElement[k] ? ElementAt(state, k) : StartElement();
    switch (column) {
    case TableColumn::Power:
        return element.power;
    case TableColumn::SinkVoltage:
        return element.sinkVoltage;
    case TableColumn::Length:
        return element.length;
    case TableColumn::Gauge:
        return GaugeItemOf(element.gauge).value_or(ElementDefaults.gaugeIndex);
    case TableColumn::Material:
        return static_cast<double>(RecogniseMaterial(element.resistivity));
    case TableColumn::Resistivity:
        return element.resistivity;
    default:
        return 0;
    }
}

void EditCell(LineState& state, int k, TableColumn column, double value, double otherResistivity) {
    if (!RowEditable(state, k))
        return;
    ElementEntry entry = EntryOf(state, k, otherResistivity);
    switch (column) {
    case TableColumn::Power:
        entry.power = static_cast<int>(std::lround(value));
        break;
    case TableColumn::SinkVoltage:
        entry.sinkVoltage = static_cast<int>(std::lround(value));
        break;
    case TableColumn::Length:
        entry.length = value;
        break;
    case TableColumn::Gauge:
        if (!IsItem(value, GaugeList.size()))
            return;
        entry.gauge = GaugeList[static_cast<std::size_t>(value)].value;
        break;
    case TableColumn::Material:
        if (!IsItem(value, Materials.size()))
            return;
        entry.material = static_cast<Material>(static_cast<int>(value));
        break;
    case TableColumn::Resistivity:
        entry.material = Material::Other;
        entry.otherResistivity = value;
        break;
    default:
        return;
    }
    // A value typed over itself changes nothing, not even whether the
    // results are current.
    const Element edited{.power = entry.power,
                         .sinkVoltage = entry.sinkVoltage,
                         .length = entry.length,
                         .gauge = entry.gauge,
                         .resistivity = ChosenResistivity(entry.material, entry.otherResistivity,
                                                          state.ResistivityofLine[k])};
    if (state.EnteredElement[k] && ElementAt(state, k) == edited)
        return;
    AcceptElement(state, SettingsOf(state), k, entry);
}

std::optional<std::string> RowCommandRefusal(const LineState& state, RowCommand command, int k) {
    if (k < 1 || k > state.NumberofSink)
        return "Такого элемента в линии нет";
    const bool grows = command != RowCommand::Delete;
    if (grows && (state.NumberofSink >= MaxElements || state.EnteredElement[MaxElements]))
        return "В линии не может быть больше " + std::to_string(MaxElements) + " приёмников";
    if (command == RowCommand::Delete && state.NumberofSink <= 1)
        return "В линии должен остаться хотя бы один приёмник";
    if (command == RowCommand::Insert && k > FirstUnentered(state))
        return "Вставить элемент можно только среди введённых";
    if (command == RowCommand::Repeat && !state.EnteredElement[k])
        return "Повторить можно только введённый элемент";
    return std::nullopt;
}

void DoRowCommand(LineState& state, RowCommand command, int k) {
    if (RowCommandRefusal(state, command, k))
        return;
    switch (command) {
    case RowCommand::Insert:
        ShiftUp(state, k);
        StoreElement(state, k, StartElement());
        state.EnteredElement[k] = true;
        ++state.NumberofSink;
        break;
    case RowCommand::Repeat:
        ShiftUp(state, k + 1);
        StoreElement(state, k + 1, ElementAt(state, k));
        state.EnteredElement[k + 1] = true;
        ++state.NumberofSink;
        break;
    case RowCommand::Delete:
        ShiftDown(state, k);
        --state.NumberofSink;
        break;
    }
    state.DataEntered = true;
    MarkResultsStale(state);
}

void FillDown(LineState& state, TableColumn column, int first, int last, double otherResistivity) {
    if (!state.EnteredElement[first] || !IsInputColumn(static_cast<int>(column)))
        return;
    const double value = CellValue(state, first, column);
    const double resistivity = state.ResistivityofLine[first];
    for (int k = first + 1; k <= last && RowEditable(state, k); ++k) {
        // Another material is copied with its value.
        const bool other =
            column == TableColumn::Material && RecogniseMaterial(resistivity) == Material::Other;
        if (other)
            EditCell(state, k, TableColumn::Resistivity, resistivity, otherResistivity);
        else
            EditCell(state, k, column, value, otherResistivity);
    }
}

} // namespace kvarnelis
