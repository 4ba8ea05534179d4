// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/float_spin_edit.h"

#include "tests/support/locale_guard.h"
#include "tests/support/qt_printers.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

// Drives FloatSpinEdit the way a program does, through setValue and stepBy, and the way a user
// does, through simulated keys. The constructor takes minimum, maximum, step, decimals and
// starting value in that order. Each stored value must be the rounded one on display and stay
// within the range: 12.34 at one decimal becomes 12.3, 0 rises to 0.1 and 5000 drops to 1000.
TEST(FloatSpinEdit, KeepsItsDecimalsAndRange) {
    QWidget window;
    FloatSpinEdit length(0.1, 1000, 0.1, 1, 0.1, &window);
    EXPECT_DOUBLE_EQ(length.value(), 0.1);
    EXPECT_DOUBLE_EQ(length.singleStep(), 0.1);
    length.setValue(12.34);
    EXPECT_DOUBLE_EQ(length.value(), 12.3);
    length.setValue(0);
    EXPECT_DOUBLE_EQ(length.value(), 0.1);
    length.setValue(5000);
    EXPECT_DOUBLE_EQ(length.value(), 1000);

    FloatSpinEdit resistivity(0.0001, 100, 0.0001, 4, 0.0001, &window);
    resistivity.setValue(0.0175);
    EXPECT_DOUBLE_EQ(resistivity.value(), 0.0175);
    EXPECT_EQ(resistivity.decimals(), 4);
}

TEST(FloatSpinEdit, HoldsTheValueItShowsAfterSteps) {
    QWidget window;
    FloatSpinEdit length(0.1, 1000, 0.1, 1, 0.1, &window);
    length.stepBy(1);
    length.stepBy(1);
    // The comparison is exact on purpose: adding 0.1 three times as doubles gives
    // 0.30000000000000004, which EXPECT_DOUBLE_EQ would still accept.
    EXPECT_EQ(length.value(), 0.3) << "not 0.1 + 0.1 + 0.1";
    // Five steps down from 0.3 would reach -0.2, so the value stops at the minimum.
    length.stepBy(-5);
    EXPECT_EQ(length.value(), 0.1);

    FloatSpinEdit resistivity(0.0001, 100, 0.0001, 4, 0.69, &window);
    QList<double> announced;
    QObject::connect(&resistivity, &QDoubleSpinBox::valueChanged, &resistivity,
                     [&](double value) { announced.append(value); });
    QTest::keyClick(&resistivity, Qt::Key_Up);
    EXPECT_EQ(resistivity.value(), 0.6901);
    // One key press must announce one change, carrying the same rounded number that value()
    // returns.
    EXPECT_EQ(announced, QList<double>{0.6901});
}

TEST(FloatSpinEdit, TakesEitherDecimalSeparatorInAnyLocale) {
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Set before the window exists, because a top-level widget takes the default locale when
        // it is created.
        const tests::LocaleGuard guard(locale);
        QWidget window;
        FloatSpinEdit length(0.1, 1000, 0.1, 1, 0.1, &window);
        for (const char* typed : {"0.5", "0,5"}) {
            length.selectAll();
            QTest::keyClicks(&length, typed);
            EXPECT_EQ(length.value(), 0.5) << typed;
            // Whichever separator was typed, the text shows the locale's own.
            EXPECT_EQ(length.text(), QString("0") + locale.decimalPoint() + "5");
        }
        length.selectAll();
        QTest::keyClicks(&length, "12.5.7");
        EXPECT_EQ(length.value(), 12.5) << "a second separator is refused";
    }
}

} // namespace
} // namespace kvarnelis::toolkit
