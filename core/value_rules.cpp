// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/value_rules.h"

#include "core/choice_list.h"
#include "core/entry_ranges.h"
#include "core/number_text.h"
#include "core/wire_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace kvarnelis {

namespace {

// What a field is called in a sentence and the unit after its numbers.
struct Words {
    // Starts each fault sentence, so it is a lowercase noun phrase that the present-tense verbs
    // below fit whatever its gender.
    const char* what;
    // Appended straight after the last number, so it brings its own leading space; empty for a
    // bare count or ratio.
    const char* unit;
};

// Both pointers lead to string literals, so they outlive the returned struct.
Words WordsOf(ValueField field) {
    switch (field) {
    case ValueField::Supply:
        return {"напряжение сети", " В"};
    case ValueField::Receivers:
        return {"количество приёмников", ""};
    case ValueField::Deviation:
        return {"отклонение напряжения", " %"};
    case ValueField::Power:
        return {"мощность приёмника", " ВА"};
    case ValueField::SinkVoltage:
        return {"напряжение приёмника", " В"};
    case ValueField::Length:
        return {"длина провода", " м"};
    case ValueField::Gauge:
        return {"сечение провода", " мм.кв."};
    case ValueField::Resistivity:
        return {"удельное сопротивление", " Ом·мм.кв/м"};
    case ValueField::PowerFactor:
        return {"коэффициент мощности", ""};
    case ValueField::NeutralGauge:
        return {"сечение нулевого провода", " мм.кв."};
    case ValueField::Reactance:
        return {"реактивное сопротивление провода", " Ом/км"};
    case ValueField::DemandFactor:
        return {"коэффициент спроса", ""};
    case ValueField::SourceLoop:
        return {"сопротивление петли до начала линии", " Ом"};
    }
    // Reached only by a value that is none of the enumerators. The pointers are still not null, as
    // callers build a std::string from them.
    return {"", ""};
}

// Both bounds are allowed. A fraction and a number out of range get the same sentence: 2.5 fails
// as its floor is 2, NaN as it equals nothing, and infinity passes the floor test but fails a
// bound.
std::optional<std::string> IntegerFault(const Words& words, IntegerRange range, double value) {
    if (value == std::floor(value) && value >= range.minimum && value <= range.maximum)
        return std::nullopt;
    return std::string(words.what) + " бывает целым от " + std::to_string(range.minimum) + " до " +
           std::to_string(range.maximum) + words.unit;
}

std::optional<std::string> RealFault(const Words& words, RealRange range, double value,
                                     std::string_view separator) {
    // Written as a negation so that NaN, for which both comparisons are false, is refused here
    // too.
    if (!(value >= range.minimum && value <= range.maximum)) {
        return std::string(words.what) + " бывает от " + ShortestText(range.minimum, separator) +
               " до " + ShortestText(range.maximum, separator) + words.unit;
    }
    // Judged after the range, so a value that breaks both rules is told the range first.
    if (!HoldsDecimals(value, range.decimals)) {
        return std::string(words.what) + " задаётся с точностью до " +
               ShortestText(range.step, separator) + words.unit;
    }
    return std::nullopt;
}

} // namespace

// The view is of a literal, so it stays valid after the temporary Words is gone.
std::string_view FieldName(ValueField field) {
    return WordsOf(field).what;
}

// Integer fields ignore decimalSeparator, since their bounds are printed without a fraction. The
// two cross-section fields leave the switch and share the list lookup after it; every other field
// returns from its own case.
std::optional<std::string> ValueFault(ValueField field, double value,
                                      std::string_view decimalSeparator) {
    const Words words = WordsOf(field);
    switch (field) {
    case ValueField::Supply:
        return IntegerFault(words, SupplyRange, value);
    case ValueField::Receivers:
        return IntegerFault(words, ReceiversRange, value);
    case ValueField::Power:
        return IntegerFault(words, PowerRange, value);
    case ValueField::SinkVoltage:
        return IntegerFault(words, SinkVoltageRange, value);
    case ValueField::Length:
        return RealFault(words, LengthRange, value, decimalSeparator);
    case ValueField::Resistivity:
        return RealFault(words, ResistivityRange, value, decimalSeparator);
    case ValueField::PowerFactor:
        return RealFault(words, PowerFactorRange, value, decimalSeparator);
    case ValueField::Reactance:
        return RealFault(words, ReactanceRange, value, decimalSeparator);
    case ValueField::DemandFactor:
        return RealFault(words, DemandFactorRange, value, decimalSeparator);
    case ValueField::SourceLoop:
        return RealFault(words, SourceLoopRange, value, decimalSeparator);
    case ValueField::Deviation:
        // The integers of the list are compared as doubles, so 5.5 is not taken for 5.
        if (std::find(std::begin(Deviations), std::end(Deviations), value) != std::end(Deviations))
            return std::nullopt;
        return std::string(words.what) + " бывает " + DeviationChoices() + words.unit;
    case ValueField::Gauge:
    case ValueField::NeutralGauge:
        break;
    }
    // A cross-section: a value of the list.
    if (GaugeItemOf(value))
        return std::nullopt;
    // Built from the numbers rather than Gauge::text, whose comma is fixed, so that the caller's
    // separator is kept.
    std::string list;
    for (const Gauge& gauge : GaugeList)
        list += (list.empty() ? "" : ", ") + ShortestText(gauge.value, decimalSeparator);
    return std::string(words.what) + " выбирается из списка: " + list + words.unit;
}

// Prints the value at that many decimals and reads it back: 0.1 at one decimal returns as the same
// double and holds, while 0.125 at two prints as 0.12 and does not.
bool HoldsDecimals(double value, int decimals) {
    char buffer[64];
    // to_chars and from_chars both use a point whatever the locale, so the trip back depends on
    // the digits alone.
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

// Compares doubles with no tolerance: 1.5 gives item 7, while a sum that misses 1.5 by its last
// bit gives nothing. GaugeIndexOf is the lookup that allows a small difference.
std::optional<int> GaugeItemOf(double value) {
    for (std::size_t g = 0; g < GaugeList.size(); ++g) {
        if (GaugeList[g].value == value)
            return static_cast<int>(g);
    }
    return std::nullopt;
}

} // namespace kvarnelis
