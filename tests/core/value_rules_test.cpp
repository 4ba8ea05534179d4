// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule of each value a line file, a pasted block, a table file or
// the command line gives: what it takes at its edges, and what it says of
// the rest.

#include "core/value_rules.h"

#include "tests/fixtures/named_cases.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// One row of the table that drives ValueFault: a value offered to a field, and the answer expected
// back. ValueRule runs once per row and compares the two optionals directly, so a single assertion
// covers both acceptance and refusal, and a new edge needs only a new row.
struct RuleCase {
    const char* name;
    ValueField field;
    double value;
    // A row that leaves this out expects nullopt, which means the value is accepted. A row that
    // sets it demands the whole message, so any rewording has to be repeated here.
    std::optional<std::string> fault = std::nullopt; // with the decimal comma
};

class ValueRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ValueRule, TakesTheFieldsValuesAndSaysWhyNotTheOthers) {
    // The comma passed in is the decimal mark for numbers inside the message, as in "0,1"; the
    // row's own value stays a plain double.
    EXPECT_EQ(ValueFault(GetParam().field, GetParam().value, ","), GetParam().fault);
}

// Limits are tried on both sides: 20000 VA passes and 20001 does not. Length has two separate
// refusals: 1.25 m lies within 0.1 to 1000 but off the 0.1 step, so it gets the precision message,
// while 0.05 m breaks both rules and must get the range message. NaN compares false with either
// limit, so a check that only looks for values below or above them would let it through.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValueRule,
    ::testing::Values(
        RuleCase{.name = "PowerAtItsTop", .field = ValueField::Power, .value = 20000},
        RuleCase{.name = "PowerAtItsFloor", .field = ValueField::Power, .value = 1},
        RuleCase{.name = "PowerBelowItsFloor",
                 .field = ValueField::Power,
                 .value = 0,
                 .fault = "мощность приёмника бывает целым от 1 до 20000 ВА"},
        RuleCase{.name = "PowerPastItsTop",
                 .field = ValueField::Power,
                 .value = 20001,
                 .fault = "мощность приёмника бывает целым от 1 до 20000 ВА"},
        RuleCase{.name = "PowerNotWhole",
                 .field = ValueField::Power,
                 .value = 100.5,
                 .fault = "мощность приёмника бывает целым от 1 до 20000 ВА"},
        RuleCase{.name = "ReceiversNone",
                 .field = ValueField::Receivers,
                 .value = 0,
                 .fault = "количество приёмников бывает целым от 1 до 50"},
        RuleCase{.name = "LengthAtItsFloor", .field = ValueField::Length, .value = 0.1},
        RuleCase{.name = "LengthAtItsTop", .field = ValueField::Length, .value = 1000},
        RuleCase{.name = "LengthPastItsTop",
                 .field = ValueField::Length,
                 .value = 1000.1,
                 .fault = "длина провода бывает от 0,1 до 1000 м"},
        RuleCase{.name = "LengthBelowItsFloor",
                 .field = ValueField::Length,
                 .value = 0.05,
                 .fault = "длина провода бывает от 0,1 до 1000 м"},
        RuleCase{.name = "LengthTooFine",
                 .field = ValueField::Length,
                 .value = 1.25,
                 .fault = "длина провода задаётся с точностью до 0,1 м"},
        RuleCase{.name = "LengthNotANumber",
                 .field = ValueField::Length,
                 .value = std::numeric_limits<double>::quiet_NaN(),
                 .fault = "длина провода бывает от 0,1 до 1000 м"},
        RuleCase{.name = "ResistivityTooFine",
                 .field = ValueField::Resistivity,
                 .value = 0.00005,
                 .fault = "удельное сопротивление бывает от 0,0001 до 100 Ом·мм.кв/м"},
        RuleCase{.name = "GaugeOfTheList", .field = ValueField::Gauge, .value = 2.5},
        RuleCase{.name = "GaugeNotOfTheList",
                 .field = ValueField::Gauge,
                 .value = 3,
                 .fault = "сечение провода выбирается из списка: 0,1, 0,22, 0,35, 0,4, 0,5, "
                          "0,75, 1, 1,5, 2,5, 4, 6, 10, 16, 25, 35, 50 мм.кв."},
        RuleCase{.name = "DeviationOfTheMenu", .field = ValueField::Deviation, .value = 15},
        RuleCase{.name = "DeviationNotOfTheMenu",
                 .field = ValueField::Deviation,
                 .value = 7,
                 .fault = "отклонение напряжения бывает 5, 10 или 15 %"}),
    ::testing::PrintToStringParamName());

// Items count from zero in the order of the gauge list quoted in the message above: 0.1 is first,
// 1.5 is eighth and 50 is sixteenth. Inserting a gauge shifts the later numbers.
TEST(GaugeItem, IsFoundByItsExactValueOnly) {
    // Item 0 is a real find, so a caller must test the optional itself and not the number in it.
    EXPECT_EQ(GaugeItemOf(0.1), 0);
    EXPECT_EQ(GaugeItemOf(1.5), 7);
    EXPECT_EQ(GaugeItemOf(50), 15);
    EXPECT_EQ(GaugeItemOf(3), std::nullopt);
    EXPECT_EQ(GaugeItemOf(1.500001), std::nullopt) << "the editor's tolerant lookup is its own";
}

// Both names also open the messages expected in the rows above, so a new wording has to match in
// both places.
TEST(FieldName, IsHowAMessageNamesTheField) {
    EXPECT_EQ(FieldName(ValueField::Power), "мощность приёмника");
    EXPECT_EQ(FieldName(ValueField::Resistivity), "удельное сопротивление");
}

} // namespace
} // namespace kvarnelis
