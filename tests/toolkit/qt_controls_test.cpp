// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's handlers rely on from Qt's own controls, which it uses
// as they are: a change made by the program reaches the change handler
// before the setting call returns, so a handler that changes the value again
// runs nested inside the first; values stay within their range.

#include "tests/support/qt_printers.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

TEST(SpinEdit, RaisesItsChangeNestedInsideTheSettingCall) {
    QWidget window;
    QSpinBox edit(&window);
    edit.setRange(1, 50);
    QStringList events;
    QObject::connect(&edit, &QSpinBox::valueChanged, &edit, [&](int value) {
        events.append(QStringLiteral("enter %1").arg(value));
        if (value > 3)
            edit.setValue(value - 1);
        events.append(QStringLiteral("leave %1").arg(value));
    });
    edit.setValue(5);
    events.append(QStringLiteral("returned"));
    EXPECT_EQ(events, (QStringList{"enter 5", "enter 4", "enter 3", "leave 3", "leave 4", "leave 5",
                                   "returned"}));
    EXPECT_EQ(edit.value(), 3);
}

TEST(SpinEdit, HoldsItsValueWithinItsRange) {
    QWidget window;
    QSpinBox edit(&window);
    edit.setRange(1, 50);
    edit.setValue(7);
    int changes = 0;
    QObject::connect(&edit, &QSpinBox::valueChanged, &edit, [&] { ++changes; });

    edit.setValue(80);
    EXPECT_EQ(edit.value(), 50);
    edit.setValue(-3);
    EXPECT_EQ(edit.value(), 1);
    EXPECT_EQ(changes, 2);

    edit.setValue(30);
    edit.setMaximum(10); // pulls the value down and says so
    EXPECT_EQ(edit.value(), 10);
    EXPECT_EQ(changes, 4);
    edit.setMaximum(40); // leaves it
    EXPECT_EQ(edit.value(), 10);
    EXPECT_EQ(changes, 4);
    edit.setValue(10); // no change, no event
    EXPECT_EQ(changes, 4);
}

TEST(CheckBox, RaisesItsChangeNestedWhenTheProgramSetsIt) {
    QWidget window;
    QCheckBox box(QStringLiteral("Учитывать"), &window);
    box.setChecked(true);
    QStringList events;
    QObject::connect(&box, &QCheckBox::toggled, &box,
                     [&](bool checked) { events.append(checked ? "on" : "off"); });
    box.setChecked(false);
    events.append("returned");
    box.setChecked(false);
    EXPECT_EQ(events, (QStringList{"off", "returned"}));
}

} // namespace
} // namespace kvarnelis::toolkit
