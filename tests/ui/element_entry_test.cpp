// SPDX-License-Identifier: GPL-3.0-or-later
// Entering, reviewing and stepping through elements at the window.

#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"
#include "tests/support/locale_guard.h"
#include "tests/ui/base_window.h"

#include <QComboBox>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kvarnelis::tests {
namespace {

using tests::PrintTo;

using ElementEntry = BaseWindowTest;

// Shown once for each step the element number is walked back, so the count of these messages is
// the count of steps.
const QString PreviousFirst = "Необходимо заполнить предыдущий элемент";

TEST_F(ElementEntry, StartsFromTheDefaults) {
    ExpectTheStartingWindow();
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ElementEntry, StoresTheElementWithTheLineSettingsOfTheControls) {
    // The line's voltage and length factor are set before the element is accepted, and both must
    // be in the state afterwards.
    Spin("SpinEditVoltageofLine")->setValue(380);
    Find<QCheckBox>("CheckBoxLinewithN")->setChecked(false);
    Accept({1500, 380, 12.5, Gauge2_5, Aluminium});

    EXPECT_TRUE(State().DataEntered);
    EXPECT_TRUE(State().EnteredElement[1]);
    EXPECT_EQ(State().VoltageofLine, 380);
    // The factor on the wire's length: 1 with the box cleared, 2 with it ticked.
    EXPECT_EQ(State().DoubleLength, 1);
    EXPECT_EQ(State().PowerofSink(1), 1500);
    EXPECT_EQ(State().VoltageofSink(1), 380);
    EXPECT_DOUBLE_EQ(State().LengthofLine(1), 12.5);
    EXPECT_EQ(State().GaugeofLine(1), 2.5);
    EXPECT_EQ(State().ResistivityofLine(1), AluminiumResistivity);
    // N = 1: the number stays at 1 and element 1 is on show again.
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 1);
    EXPECT_EQ(Find<QComboBox>("ComboBoxGauge")->currentText(), "2,5");
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ElementEntry, KeepsTheStoredMaterialWhenNoneIsChosen) {
    Accept({100, 220, 1, Gauge1_5, Other, 0.05});
    // Index -1 means no material is chosen. Accepting then has no resistivity to write and must
    // leave the stored 0.05 alone; as N is 1, the second Accept goes to the same element.
    Find<toolkit::RadioGroup>("RadioGroupofMaterial")->setItemIndex(-1);
    Click("BitBtnAcceptPropertyofElement");
    EXPECT_DOUBLE_EQ(State().ResistivityofLine(1), 0.05);
}

// The walk-back's rule is the core's (ElementNumberWalkBack, its table of
// cases); here one case shows the window wired to it: typed key by key, the
// handler nested in itself, a message for each step back.
TEST_F(ElementEntry, TypingAnElementNumberWalksBackToTheFirstNotEntered) {
    // With N at 10 there is room to type a number well beyond the two elements entered here, which
    // leave the editor at 3, the first one not entered.
    Spin("SpinEditNumberofSink")->setValue(10);
    Accept({101, 220, 1, Gauge1_5, 0});
    Accept({102, 220, 1, Gauge1_5, 0});
    QSpinBox* number = Spin("SpinEditPropertyofElement");
    ASSERT_EQ(number->value(), 3);
    messages.take();

    number->setFocus();
    // The typed 9 has to replace the 3; added to it, it would make another number.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("9"));

    // The number goes 9, 8, 7, 6, 5, 4, 3 and stops there because element 2 is entered: six steps
    // and six messages.
    EXPECT_EQ(messages.take(), QStringList(6, PreviousFirst)) << "from 9 back to 3";
    EXPECT_EQ(number->value(), 3);
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 102) << "moving the number loads nothing";
}

TEST_F(ElementEntry, TheCrossSectionTakesOnlyAnItemOfItsList) {
    // Whatever is typed at the drop-down, "Применить" stores a value of the
    // list: it is not a field to type a cross-section into.
    auto* gauge = Find<QComboBox>("ComboBoxGauge");
    EXPECT_FALSE(gauge->isEditable());
    gauge->setFocus();
    // In a list that cannot be edited, typed keys may still pick an item by its first letters. The
    // check below therefore asks only that the stored value is in the list, not which one it is.
    QTest::keyClicks(gauge, QStringLiteral("3x,7"));
    Click("BitBtnAcceptPropertyofElement");
    EXPECT_NE(GaugeItemOf(State().GaugeofLine(1)), std::nullopt) << State().GaugeofLine(1);
}

TEST_F(ElementEntry, ShowsAStoredElementAgain) {
    Spin("SpinEditNumberofSink")->setValue(2);
    Accept({750, 230, 40.5, Gauge2_5, Other, 0.05});
    Accept({900, 220, 3, Gauge1_5, Copper});
    ASSERT_EQ(Spin("SpinEditPropertyofElement")->value(), 2);

    // Moving the number and loading the element are two separate acts: the fields still show
    // element 2 until the button is clicked.
    Spin("SpinEditPropertyofElement")->setValue(1);
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 900) << "moving the number loads nothing";
    Click("BitBtnShowPropertyofElement");
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 750);
    EXPECT_EQ(Spin("SpinEditVoltageofSink")->value(), 230);
    EXPECT_DOUBLE_EQ(FloatSpin("FloatSpinEditLengthofLine")->value(), 40.5);
    EXPECT_EQ(Find<QComboBox>("ComboBoxGauge")->currentText(), "2,5");
    // Item 2 is the free material, whose resistivity comes from its own field and not from a
    // table.
    EXPECT_EQ(Find<toolkit::RadioGroup>("RadioGroupofMaterial")->itemIndex(), 2);
    EXPECT_DOUBLE_EQ(FloatSpin("FloatSpinEditofRandomMaterial")->value(), 0.05);
    EXPECT_TRUE(messages.texts.isEmpty());

    // Accepting the shown element again keeps its own resistivity.
    Click("BitBtnAcceptPropertyofElement");
    EXPECT_DOUBLE_EQ(State().ResistivityofLine(1), 0.05);
}

TEST_F(ElementEntry, AcceptingShowsTheNextElementWhenItWasEnteredBefore) {
    Spin("SpinEditNumberofSink")->setValue(3);
    Accept({101, 220, 1, Gauge1_5, Copper});
    Accept({102, 220, 2, Gauge2_5, Aluminium});
    // Going back to element 1 and accepting it moves on to 2. That one is already entered, so its
    // own data must replace what was just typed, or the next Accept would copy element 1 over it.
    Spin("SpinEditPropertyofElement")->setValue(1);
    Accept({111, 220, 1, Gauge1_5, Copper});
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 2);
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 102);
    EXPECT_EQ(Find<toolkit::RadioGroup>("RadioGroupofMaterial")->itemIndex(), 1);

    // Element 3 has no data of its own, so the 103 just accepted stays in the fields as a starting
    // point.
    Accept({103, 220, 1, Gauge1_5, Copper}); // element 2 again; element 3 is new
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 3);
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 103) << "the editor stays as it was";
}

TEST_F(ElementEntry, RefusesToShowAnElementNotEntered) {
    Click("BitBtnShowPropertyofElement");
    EXPECT_EQ(messages.take(), QStringList{"Для данного элемента параметры не введены"});
}

TEST_F(ElementEntry, LoweringNPullsTheElementNumberDown) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    ASSERT_TRUE(ResultsCurrent(State()));
    messages.take();

    // After the entry the editor stands on element 3. The new maximum of 2 pulls it down, and
    // since elements 1 and 2 are entered no walk-back message appears.
    Spin("SpinEditNumberofSink")->setValue(2);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 2);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->maximum(), 2);
    EXPECT_FALSE(ResultsCurrent(State()));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ElementEntry, KeepsElementsBeyondNForWhenNIsRaisedAgain) {
    EnterLine(220, true,
              {{101, 220, 1, Gauge1_5, Copper},
               {102, 220, 1, Gauge1_5, Copper},
               {103, 220, 1, Gauge1_5, Copper},
               {104, 220, 1, Gauge1_5, Copper},
               {105, 220, 1, Gauge1_5, Copper}});
    // Lowering N hides elements 4 and 5 from the calculation and the listing but keeps their data
    // and flags.
    Spin("SpinEditNumberofSink")->setValue(3);
    Click("ToolButtonStart");
    // Three opening lines and six for each element: 21 lines for three elements, 33 for five.
    EXPECT_EQ(PaneLines("MemoListofElement").size(), 3 + 3 * 6);

    Spin("SpinEditNumberofSink")->setValue(5);
    EXPECT_TRUE(State().EnteredElement[4]);
    EXPECT_TRUE(State().EnteredElement[5]);
    Click("ToolButtonStart");
    EXPECT_EQ(PaneLines("MemoListofElement").size(), 3 + 5 * 6);
    // Three opening lines, one for the total current and one voltage for each of the five
    // elements: 9 lines.
    EXPECT_EQ(PaneLines("MemoListofAnswer").size(), 3 + 1 + 5);
    EXPECT_EQ(messages.take(), (QStringList{"Расчет выполнен", "Расчет выполнен"}));
}

TEST_F(ElementEntry, StopsAtTheFiftiethElement) {
    // The field's maximum cuts 60 down to 50.
    Spin("SpinEditNumberofSink")->setValue(60);
    EXPECT_EQ(Spin("SpinEditNumberofSink")->value(), 50);
    // Elements are numbered from 1, with powers 101 to 150. After the last one the number has
    // nowhere to go and stays at 50, so the next Accept overwrites element 50 instead of writing
    // past it.
    for (int i = 1; i <= 50; ++i)
        Accept({100 + i, 220, 1, Gauge1_5, 0});
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 50);
    EXPECT_EQ(State().PowerofSink(50), 150);
    Accept({999, 220, 1, Gauge1_5, Copper});
    EXPECT_EQ(State().PowerofSink(50), 999);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 50);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ElementEntry, ChangingTheSupplyOrTheLengthFactorVoidsTheResults) {
    // Results computed for one supply and one wire length are not judged
    // against another.
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();

    // The new voltage reaches the state at once, without an Accept, and makes the old results
    // unfit for the check.
    Spin("SpinEditVoltageofLine")->setValue(230);
    EXPECT_EQ(State().VoltageofLine, 230);
    Click("ToolButtonCheckedScheme");
    EXPECT_TRUE(messages.take().isEmpty());

    Click("ToolButtonStart");
    Find<QCheckBox>("CheckBoxLinewithN")->setChecked(true);
    EXPECT_EQ(State().DoubleLength, 2);
    // Drops the calculation's own message, so that the empty list below speaks for the check
    // alone.
    messages.take();
    Click("ToolButtonCheckedScheme");
    EXPECT_TRUE(messages.take().isEmpty());

    Click("ToolButtonStart");
    Click("ToolButtonCheckedScheme");
    // One message from the calculation and one from the check, which speaks again once the results
    // belong to the current settings.
    EXPECT_EQ(messages.take().size(), 2);
}

// A plain test without the window fixture, because the window has to be built after the locale is
// set. The locals are destroyed in reverse order, so the window goes before the guard.
TEST(CrossSectionText, ParsesInAnyLocale) {
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const LocaleGuard guard(locale);
        MessageCapture messages;
        ui::TBase window;
        // Either separator is turned into the locale's own: "1,5" stays as it is in Russian and
        // becomes "1.5" in the C locale, so that the locale can parse the result.
        EXPECT_EQ(window.ReplaceDecimalSeparator("1,5"),
                  locale.decimalPoint() == "," ? "1,5" : "1.5");
        EXPECT_EQ(locale.toDouble(window.ReplaceDecimalSeparator("0.75")), 0.75);

        // The constant serves as the item's position in the list; the value stored from it must be
        // 1.5 whatever separator the item's text shows.
        window.findChild<QComboBox*>("ComboBoxGauge")->setCurrentIndex(Gauge1_5);
        window.findChild<QPushButton*>("BitBtnAcceptPropertyofElement")->click();
        EXPECT_EQ(window.lineState().GaugeofLine(1), 1.5);
        window.findChild<QToolButton*>("ToolButtonShowListofElements")->click();
        const QString listing =
            window.findChild<toolkit::TextPane*>("MemoListofElement")->toPlainText();
        EXPECT_TRUE(listing.contains(QString("Сечение провода до приёмника энергии №1 = 1") +
                                     locale.decimalPoint() + "5мм.кв"))
            << listing.toStdString();
    }
}

} // namespace
} // namespace kvarnelis::tests
