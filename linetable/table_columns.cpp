// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/table_columns.h"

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

constexpr std::array<std::string_view, 21> Titles{
    "№",
    "Название",
    "Мощность, ВА",
    "Напряжение, В",
    "Длина, м",
    "Сечение, мм.кв.",
    "Материал",
    "Уд. сопротивление, Ом·мм.кв/м",
    "cos φ",
    "Фаза",
    "Сечение N, мм.кв.",
    "Ток участка, А",
    "Ток N, А",
    "Допустимый ток, А",
    "Загрузка, %",
    "Напряжение на приёмнике, В",
    "Падение, В",
    "Падение, %",
    "Запас, В",
    "Zп, Ом",
    "Iк(1), А",
};

using C = TableColumn;
constexpr std::array SimpleColumns{C::Number,  C::Name,        C::Power,    C::SinkVoltage,
                                   C::Length,  C::Gauge,       C::Material, C::Resistivity,
                                   C::Current, C::Permissible, C::Load,     C::Voltage,
                                   C::Drop,    C::DropPercent, C::Margin};
// The standard method's inputs after the resistivity, the neutral's current
// after the section's.
constexpr std::array StandardColumns{
    C::Number,       C::Name,     C::Power,          C::SinkVoltage, C::Length,
    C::Gauge,        C::Material, C::Resistivity,    C::PowerFactor, C::Phase,
    C::NeutralGauge, C::Current,  C::NeutralCurrent, C::Permissible, C::Load,
    C::Voltage,      C::Drop,     C::DropPercent,    C::Margin};
// The fault loop's columns come last.
constexpr std::array ProtectionColumns{C::LoopImpedance, C::FaultCurrent};

template <std::size_t N, std::size_t M>
constexpr std::array<TableColumn, N + M> Joined(const std::array<TableColumn, N>& first,
                                                const std::array<TableColumn, M>& second) {
    std::array<TableColumn, N + M> joined{};
    std::copy(first.begin(), first.end(), joined.begin());
    std::copy(second.begin(), second.end(), joined.begin() + N);
    return joined;
}
constexpr auto ProtectedSimpleColumns = Joined(SimpleColumns, ProtectionColumns);
constexpr auto ProtectedStandardColumns = Joined(StandardColumns, ProtectionColumns);

std::string GaugeText(double gauge, std::string_view separator) {
    if (const auto item = GaugeItemOf(gauge))
        return std::string(GaugeList[static_cast<std::size_t>(*item)].text);
    return FixedText(gauge, 2, separator);
}

std::string InputText(const LineState& state, int k, TableColumn column,
                      std::string_view separator) {
    switch (column) {
    case TableColumn::Name:
        return state.NameofSink(k);
    case TableColumn::Power:
        return IntegerText(state.PowerofSink(k));
    case TableColumn::SinkVoltage:
        return IntegerText(state.VoltageofSink(k));
    case TableColumn::Length:
        return FixedText(state.LengthofLine(k), LengthRange.decimals, separator);
    case TableColumn::Gauge:
        return GaugeText(state.GaugeofLine(k), separator);
    case TableColumn::Material:
        return std::string(MaterialOf(RecogniseMaterial(state.ResistivityofLine(k))).item);
    case TableColumn::Resistivity:
        return FixedText(state.ResistivityofLine(k), ResistivityRange.decimals, separator);
    case TableColumn::PowerFactor:
        return FixedText(state.PowerFactorofSink(k), PowerFactorRange.decimals, separator);
    case TableColumn::Phase:
        return std::string(PhaseName(PhaseOf(state, k)));
    case TableColumn::NeutralGauge:
        // Empty: as thick as the phase.
        return state.NeutralGaugeofLine(k) > 0 ? GaugeText(state.NeutralGaugeofLine(k), separator)
                                               : std::string();
    default:
        return {};
    }
}

std::string ResultText(const LineState& state, int k, TableColumn column,
                       std::string_view separator) {
    const double supply = state.VoltageofLine; // V
    const double voltage = state.VoltageonSink[k];
    const auto permissible = SectionPermissible(state, k);
    switch (column) {
    case TableColumn::Current:
        return TwoDecimals(state.CurrentofLine[k], separator);
    case TableColumn::NeutralCurrent:
        return TwoDecimals(state.NeutralCurrentofLine[k], separator);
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
    case TableColumn::LoopImpedance:
        return FixedText(state.LoopImpedanceofSink[k], 3, separator);
    case TableColumn::FaultCurrent:
        return TwoDecimals(state.FaultCurrentofSink[k], separator);
    default:
        return {};
    }
}

} // namespace

TableLayout LayoutOf(const LineState& state) {
    return {.method = state.Calculation.method, .protection = Protected(state)};
}

std::span<const TableColumn> TableColumns(TableLayout layout) {
    if (layout.method == Method::Standard)
        return layout.protection ? std::span<const TableColumn>(ProtectedStandardColumns)
                                 : StandardColumns;
    return layout.protection ? std::span<const TableColumn>(ProtectedSimpleColumns) : SimpleColumns;
}

int ColumnIndex(TableLayout layout, TableColumn column) {
    const auto columns = TableColumns(layout);
    const auto at = std::find(columns.begin(), columns.end(), column);
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
}

std::span<const TableColumn> InputColumns(Method method) {
    const auto columns = TableColumns({.method = method});
    const auto first = std::find_if(columns.begin(), columns.end(), IsInputColumn);
    const auto end = std::find_if_not(first, columns.end(), IsInputColumn);
    return {first, end};
}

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
    if (IsInputColumn(column))
        return state.EnteredElement[k] ? InputText(state, k, column, decimalSeparator)
                                       : std::string();
    return state.Calculated && k <= ElementsInUse(state)
               ? ResultText(state, k, column, decimalSeparator)
               : std::string();
}

std::string ColumnsText(std::size_t count) {
    return CountedText(count, "столбец", "столбца", "столбцов");
}

std::vector<bool> ProblemRows(const LineState& state) {
    const int rows = ElementsInUse(state);
    std::vector<bool> marked(static_cast<std::size_t>(rows) + 1, false);
    if (!state.Calculated)
        return marked;
    for (const CheckFinding& finding : CheckFindings(state)) {
        if (finding.kind != CheckFinding::LineAboveRated && finding.element >= 1 &&
            finding.element <= rows)
            marked[static_cast<std::size_t>(finding.element)] = true;
    }
    return marked;
}

bool RowHasProblem(const LineState& state, int k) {
    const std::vector<bool> marked = ProblemRows(state);
    return k >= 1 && k < static_cast<int>(marked.size()) && marked[static_cast<std::size_t>(k)];
}

} // namespace kvarnelis
