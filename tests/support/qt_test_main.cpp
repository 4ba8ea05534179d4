// SPDX-License-Identifier: GPL-3.0-or-later
// Runs GoogleTest inside a QApplication, headless unless the caller chose a
// platform. This is the one place the widget tests choose it.

#include "toolkit/message_box.h"
#include "toolkit/translation.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // As the program does: Qt's own texts in Russian.
    if (!kvarnelis::toolkit::InstallRussianTranslation()) {
        std::fputs("Qt's Russian translation (qt6-translations-l10n) is not installed\n", stderr);
        return 1;
    }
    // No box waits for a user who is not there. A test that expects one
    // answers it (MessageCapture, DialogAnswers); any other fails the test
    // and goes as if closed, the question as if the line were thrown away.
    kvarnelis::toolkit::SetMessageHandler([](const QString& text) {
        ADD_FAILURE() << "a message no test expected: " << text.toStdString();
    });
    kvarnelis::toolkit::SetSaveQuestionHandler([](const QString& question) {
        ADD_FAILURE() << "a question no test expected: " << question.toStdString();
        return kvarnelis::toolkit::SaveAnswer::Discard;
    });
    return RUN_ALL_TESTS();
}
