// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_columns.h"

#include "core/entry_ranges.h"
#include "core/line_check.h"
#include "core/number_text.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kvarnelis {

namespace {

constexpr std::array<std::string_view, TableColumnCount> Titles{
    "№",
    "Мощность, ВА",
    "Напряжение, В",
    "Длина, м",
    "Сечение, мм.кв.",
    "Материал",
    "Уд. сопротивление, Ом·мм.кв/м",
    "Ток участка, А",
    "Допустимый ток, А",
    "Загрузка, %",
    "Напряжение на приёмнике, В",
    "Падение, В",
    "Падение, %",
    "Запас, В",
};

std::string InputText(const LineState& state, int k, TableColumn column,
                      std::string_view separator) {
    switch (column) {
    case TableColumn::Power:
        return IntegerText(state.PowerofSink[k]);
    case TableColumn::SinkVoltage:
        return IntegerText(state.VoltageofSink[k]);
    case TableColumn::Length:
        return FixedText(state.LengthofLine[k], LengthRange.decimals, separator);
    case TableColumn::Gauge:
        if (const auto item = GaugeItemOf(state.GaugeofLine[k]))
            return std::string(GaugeList[static_cast<std::size_t>(*item)].text);
        return FixedText(state.GaugeofLine[k], 2, separator);
    case TableColumn::Material:
        return std::string(MaterialOf(RecogniseMaterial(state.ResistivityofLine[k])).item);
    case TableColumn::Resistivity:
        return FixedText(state.ResistivityofLine[k], ResistivityRange.decimals, separator);
    default:
        return {};
    }
}

std::string ResultText(const LineState& state, int k, TableColumn column,
                       std::string_view separator) {
    const double supply = state.VoltageofLine; // V
    const double voltage = state.VoltageonSink[k];
    const auto permissible =
        PermissibleCurrent(state.GaugeofLine[k], RecogniseMaterial(state.ResistivityofLine[k]));
    switch (column) {
    case TableColumn::Current:
        return TwoDecimals(state.CurrentofLine[k], separator);
    case TableColumn::Permissible:
        return permissible ? IntegerText(*permissible) : NotJudged;
    case TableColumn::Load:
        return permissible ? TwoDecimals(100 * state.CurrentofLine[k] / *permissible, separator)
                           : std::string();
    case TableColumn::Voltage:
        return TwoDecimals(voltage, separator);
    case TableColumn::Drop:
        return TwoDecimals(supply - voltage, separator);
    case TableColumn::DropPercent:
        return TwoDecimals(100 * (supply - voltage) / supply, separator);
    case TableColumn::Margin:
        return TwoDecimals(voltage - LowestPermittedVoltage(state), separator);
    default:
        return {};
    }
}

} // namespace

std::string_view ColumnTitle(TableColumn column) {
    return Titles[static_cast<std::size_t>(column)];
}

int FirstUnentered(const LineState& state) {
    int k = 1;
    while (k <= MaxElements && state.EnteredElement[k])
        ++k;
    return k;
}

std::string CellText(const LineState& state, int k, TableColumn column,
                     std::string_view decimalSeparator) {
    if (column == TableColumn::Number)
        return IntegerText(k);
    if (static_cast<int>(column) <= LastInputColumn)
        return state.EnteredElement[k] ? InputText(state, k, column, decimalSeparator)
                                       : std::string();
    return state.Calculated && k <= ElementsInUse(state)
               ? ResultText(state, k, column, decimalSeparator)
               : std::string();
}

bool RowHasProblem(const LineState& state, int k) {
    return state.Calculated && k <= ElementsInUse(state) &&
           (ReceiverTooLow(state, k, LowestPermittedVoltage(state)) || SectionOverheated(state, k));
}

} // namespace kvarnelis
