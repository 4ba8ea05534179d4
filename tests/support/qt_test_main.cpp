// SPDX-License-Identifier: GPL-3.0-or-later
// Runs GoogleTest inside a QApplication, headless unless the caller chose a
// platform. This is the one place the widget tests choose it.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
