// SPDX-License-Identifier: GPL-3.0-or-later
// A listing's pane as its reader meets it: nothing typed changes it, and a
// long line stays one line, the rest a scroll away.

#include "toolkit/text_pane.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

TEST(TextPane, TakesNoTypingAndKeepsALongLineWhole) {
    TextPane pane;
    pane.resize(200, 120);
    pane.setPlainText(QStringLiteral("Напряжение питающей сети 220В"));
    pane.show();
    pane.setFocus();
    QTest::keyClicks(&pane, QStringLiteral("typed"));
    QTest::keyClick(&pane, Qt::Key_Backspace);
    EXPECT_EQ(pane.toPlainText(), "Напряжение питающей сети 220В") << "a listing is not edited";

    pane.setPlainText(QString(300, QLatin1Char('x')));
    QApplication::processEvents();
    const QTextBlock line = pane.document()->firstBlock();
    ASSERT_NE(line.layout(), nullptr);
    EXPECT_EQ(line.layout()->lineCount(), 1) << "not wrapped";
    EXPECT_GT(pane.horizontalScrollBar()->maximum(), 0) << "its end a scroll away";
}

} // namespace
} // namespace kvarnelis::toolkit
