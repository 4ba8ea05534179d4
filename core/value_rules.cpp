// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/value_rules.h"

#include "core/choice_list.h"
#include "core/entry_ranges.h"
#include "core/number_text.h"
#include "core/wire_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

namespace kvarnelis {

namespace {

using F = ValueField;
using R = ValueRule;
// RuleOf takes a row by the field's number, so rows must follow the order of ValueField, and the
// array's size must grow with the enum. Deviation and Gauge rows carry no range because ValueFault
// judges them against their lists.
constexpr std::array<ValueRule, 15> Rules{{
    {F::Supply, "напряжение сети", " В", R::Whole, SupplyRange},
    {F::Receivers, "количество приёмников", "", R::Whole, ReceiversRange},
    {F::Deviation, "отклонение напряжения", " %", R::Deviation},
    {F::Power, "мощность приёмника", " ВА", R::Whole, PowerRange},
    {F::SinkVoltage, "напряжение приёмника", " В", R::Whole, SinkVoltageRange},
    {F::Length, "длина провода", " м", R::Real, {}, LengthRange},
    {F::Gauge, "сечение провода", " мм.кв.", R::Gauge},
    {F::Resistivity, "удельное сопротивление", " Ом·мм.кв/м", R::Real, {}, ResistivityRange},
    {F::PowerFactor, "коэффициент мощности", "", R::Real, {}, PowerFactorRange},
    {F::NeutralGauge, "сечение нулевого провода", " мм.кв.", R::Gauge},
    {F::Reactance, "реактивное сопротивление провода", " Ом/км", R::Real, {}, ReactanceRange},
    {F::DemandFactor, "коэффициент спроса", "", R::Real, {}, DemandFactorRange},
    {F::SourceLoop, "сопротивление петли до начала линии", " Ом", R::Real, {}, SourceLoopRange},
    {F::Margin, "запас подбора", " %", R::Real, {}, MarginRange},
    {F::MaxSizes, "число разных сечений", "", R::Whole, MaxSizesRange},
}};

// Run at compile time. A row out of place fails it, and so does a missing one: the array's last
// element would then be zero-filled, with field 0 instead of its own number.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < Rules.size(); ++i) {
        if (static_cast<std::size_t>(Rules[i].field) != i)
            return false;
    }
    return true;
}
static_assert(InEnumOrder(), "RuleOf finds a field's rule at its number");

// Adds no spaces of its own: values must begin with one, and unit brings its own or is empty.
std::string Words(const ValueRule& rule, const std::string& values) {
    return std::string(rule.what) + values + std::string(rule.unit);
}

} // namespace

const ValueRule& RuleOf(ValueField field) {
    return Rules[static_cast<std::size_t>(field)];
}

std::string_view FieldName(ValueField field) {
    return RuleOf(field).what;
}

std::optional<std::string> ValueFault(ValueField field, double value,
                                      std::string_view decimalSeparator) {
    const ValueRule& rule = RuleOf(field);
    switch (rule.kind) {
    case ValueRule::Whole:
        // A fraction differs from its floor, an infinity falls outside the limits, and NaN fails
        // the first comparison, so all of them reach the fault text below.
        if (value == std::floor(value) && value >= rule.whole.minimum &&
            value <= rule.whole.maximum)
            return std::nullopt;
        return Words(rule, " бывает целым от " + std::to_string(rule.whole.minimum) + " до " +
                               std::to_string(rule.whole.maximum));
    case ValueRule::Real:
        // Written as a negated "inside" test so that NaN, which fails every comparison, counts as
        // out of range.
        if (!(value >= rule.real.minimum && value <= rule.real.maximum))
            return Words(rule, " бывает от " + ShortestText(rule.real.minimum, decimalSeparator) +
                                   " до " + ShortestText(rule.real.maximum, decimalSeparator));
        if (!HoldsDecimals(value, rule.real.decimals))
            return Words(rule, " задаётся с точностью до " +
                                   ShortestText(rule.real.step, decimalSeparator));
        return std::nullopt;
    case ValueRule::Deviation:
        // The list's whole numbers are compared with the double exactly: 5.0 matches 5, while 5.5
        // matches nothing.
        if (std::find(std::begin(Deviations), std::end(Deviations), value) != std::end(Deviations))
            return std::nullopt;
        return Words(rule, " бывает " + DeviationChoices());
    case ValueRule::Gauge:
        // Leaves the switch for the check of cross-sections below; the other kinds have all
        // returned by then.
        break;
    }
    // A cross-section: a value of the list.
    if (GaugeItemOf(value))
        return std::nullopt;
    // Built from GaugeList only once a value is refused, so the text follows the table when sizes
    // are added.
    std::string list;
    for (const Gauge& gauge : GaugeList)
        list += (list.empty() ? "" : ", ") + ShortestText(gauge.value, decimalSeparator);
    return Words(rule, " выбирается из списка: " + list);
}

// Prints the value with that many decimals, reads the text back and compares. With two decimals
// 0.1 becomes "0.10" and returns as the same double, while 0.125 is cut to two places and returns
// different. The printed text has to fit the 64 characters; ValueFault checks the range first.
bool HoldsDecimals(double value, int decimals) {
    char buffer[64];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                       std::chars_format::fixed, decimals);
    double shown = 0;
    std::from_chars(std::begin(buffer), written.ptr, shown);
    return shown == value;
}

std::string DeviationChoices() {
    std::vector<std::string> choices;
    for (const int deviation : Deviations)
        choices.push_back(std::to_string(deviation));
    return ChoiceList(choices);
}

// Equality is exact, with no tolerance, so a value a hair away from a listed size finds nothing.
// The result counts from 0, as GaugeList does.
std::optional<int> GaugeItemOf(double value) {
    for (std::size_t g = 0; g < GaugeList.size(); ++g) {
        if (GaugeList[g].value == value)
            return static_cast<int>(g);
    }
    return std::nullopt;
}

} // namespace kvarnelis
