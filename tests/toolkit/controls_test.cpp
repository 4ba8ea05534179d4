/*
 * Builds each control under a parent window on the stack and checks the value it holds, the limits
 * it keeps and the change signals it raises. The window destroys the controls created under it, so
 * nothing passes from one test to the next but the default locale, which one test changes and sets
 * again at its end. Handlers are connected after creation, so they record only what the test
 * itself does. They run inside the call that made the change, which is why their records can be
 * read right after it.
 */
#include "controls.h"
#include "radio_group.h"

#include "qt_printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

// A change made by the program reaches the change handler before the
// setting call returns, so a handler that changes the value again runs
// nested inside the first.
TEST(SpinEdit, RaisesItsChangeNestedInsideTheSettingCall) {
    QWidget window;
    QSpinBox* edit = CreateSpinEdit(1, 50, 1, &window);
    QStringList events;
    QObject::connect(edit, &QSpinBox::valueChanged, edit, [&](int value) {
        events.append(QStringLiteral("enter %1").arg(value));
        // Setting 5 makes this handler set 4, which makes it set 3, and 3 ends the descent. Each
        // leave is logged only once the nested call is back, so the leaves come in reverse order.
        if (value > 3)
            edit->setValue(value - 1);
        events.append(QStringLiteral("leave %1").arg(value));
    });
    edit->setValue(5);
    events.append(QStringLiteral("returned"));
    EXPECT_EQ(events, (QStringList{"enter 5", "enter 4", "enter 3", "leave 3", "leave 4", "leave 5",
                                   "returned"}));
    EXPECT_EQ(edit->value(), 3);
}

TEST(SpinEdit, HoldsItsValueWithinItsRange) {
    QWidget window;
    QSpinBox* edit = CreateSpinEdit(1, 50, 7, &window);
    int changes = 0;
    QObject::connect(edit, &QSpinBox::valueChanged, edit, [&] { ++changes; });

    // A value out of range is not ignored: it moves to the nearest limit and counts as one change,
    // so 80 and -3 give two.
    edit->setValue(80);
    EXPECT_EQ(edit->value(), 50);
    edit->setValue(-3);
    EXPECT_EQ(edit->value(), 1);
    EXPECT_EQ(changes, 2);

    // The third change; lowering the maximum below 30 makes the fourth.
    edit->setValue(30);
    edit->setMaximum(10); // pulls the value down and says so
    EXPECT_EQ(edit->value(), 10);
    EXPECT_EQ(changes, 4);
    edit->setMaximum(40); // leaves it
    EXPECT_EQ(edit->value(), 10);
    EXPECT_EQ(changes, 4);
    edit->setValue(10); // no change, no event
    EXPECT_EQ(changes, 4);
}

TEST(FloatSpinEdit, KeepsItsDecimalsAndRange) {
    QWidget window;
    // The fourth argument is the number of decimals and the last the starting value.
    QDoubleSpinBox* length = CreateFloatSpinEdit(0.1, 1000, 0.1, 1, 0.1, &window);
    EXPECT_DOUBLE_EQ(length->value(), 0.1);
    EXPECT_DOUBLE_EQ(length->singleStep(), 0.1);
    // The value itself is rounded to one decimal, not just its text.
    length->setValue(12.34);
    EXPECT_DOUBLE_EQ(length->value(), 12.3);
    length->setValue(0);
    EXPECT_DOUBLE_EQ(length->value(), 0.1);
    length->setValue(5000);
    EXPECT_DOUBLE_EQ(length->value(), 1000);

    QDoubleSpinBox* resistivity = CreateFloatSpinEdit(0.0001, 100, 0.0001, 4, 0.0001, &window);
    resistivity->setValue(0.0175);
    EXPECT_DOUBLE_EQ(resistivity->value(), 0.0175);
    EXPECT_EQ(resistivity->decimals(), 4);
}

TEST(FloatSpinEdit, HoldsTheValueItShowsAfterSteps) {
    QWidget window;
    QDoubleSpinBox* length = CreateFloatSpinEdit(0.1, 1000, 0.1, 1, 0.1, &window);
    length->stepBy(1);
    length->stepBy(1);
    // Compared with EXPECT_EQ, because EXPECT_DOUBLE_EQ would let the rounding error through: in
    // doubles the plain sum is 0.30000000000000004.
    EXPECT_EQ(length->value(), 0.3) << "not 0.1 + 0.1 + 0.1";
    // Five steps down from 0.3 would reach -0.2, so the minimum holds it at 0.1.
    length->stepBy(-5);
    EXPECT_EQ(length->value(), 0.1);

    QDoubleSpinBox* resistivity = CreateFloatSpinEdit(0.0001, 100, 0.0001, 4, 0.69, &window);
    QList<double> announced;
    QObject::connect(resistivity, &QDoubleSpinBox::valueChanged, resistivity,
                     [&](double value) { announced.append(value); });
    // A real key press takes the path a user takes. The value announced must be the rounded one
    // too, and be announced once.
    QTest::keyClick(resistivity, Qt::Key_Up);
    EXPECT_EQ(resistivity->value(), 0.6901);
    EXPECT_EQ(announced, QList<double>{0.6901});
}

TEST(FloatSpinEdit, TakesEitherDecimalSeparatorInAnyLocale) {
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Comes before the widgets are made, since a widget takes up the default locale when it is
        // created.
        QLocale::setDefault(locale);
        QWidget window;
        QDoubleSpinBox* length = CreateFloatSpinEdit(0.1, 1000, 0.1, 1, 0.1, &window);
        for (const char* typed : {"0.5", "0,5"}) {
            // With everything selected, the first key replaces the old text, so the second
            // spelling does not run on from the first.
            length->selectAll();
            QTest::keyClicks(length, typed);
            EXPECT_EQ(length->value(), 0.5) << typed;
            EXPECT_EQ(length->text(), QString("0") + locale.decimalPoint() + "5");
        }
        // The 7 must be dropped as well, being a second decimal where one is allowed.
        length->selectAll();
        QTest::keyClicks(length, "12.5.7");
        EXPECT_EQ(length->value(), 12.5) << "a second separator is refused";
    }
    // The default locale belongs to the whole process, so later tests would otherwise run in the
    // last one of the loop.
    QLocale::setDefault(QLocale::system());
}

TEST(CheckBox, RaisesItsChangeNestedWhenTheProgramSetsIt) {
    QWidget window;
    QCheckBox* box = CreateCheckBox(QStringLiteral("Учитывать"), true, &window);
    QStringList events;
    QObject::connect(box, &QCheckBox::toggled, box,
                     [&](bool checked) { events.append(checked ? "on" : "off"); });
    // The box starts checked, so this is a change and its "off" comes before "returned"; the
    // second call below changes nothing and adds no event.
    box->setChecked(false);
    events.append("returned");
    box->setChecked(false);
    EXPECT_EQ(events, (QStringList{"off", "returned"}));
}

TEST(DropDownList, OffersOnlyItsItems) {
    QWidget window;
    QComboBox* list = CreateDropDownList({"0,1", "1,5", "2,5"}, 1, &window);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->currentText(), "1,5");
    list->setCurrentIndex(2);
    EXPECT_EQ(list->currentText(), "2,5");
}

TEST(RadioGroup, SelectsByIndexAndReportsNoneAsMinusOne) {
    QWidget window;
    RadioGroup group(QStringLiteral("Материал"), {"Медь", "Алюминий", "другой"}, &window);
    EXPECT_EQ(group.title(), "Материал");
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(2);
    EXPECT_EQ(group.itemIndex(), 2);
    group.setItemIndex(0);
    EXPECT_EQ(group.itemIndex(), 0);
    // -1 is also accepted as input and clears the selection, after which an item can be chosen
    // again.
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
}

} // namespace
} // namespace kvarnelis::toolkit
