#include "text_pane.h"

#include "qt_printers.h"

#include <QCoreApplication>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

TEST(TextPane, IsReadOnlyWithoutWrapping) {
    TextPane pane;
    EXPECT_TRUE(pane.isReadOnly());
    EXPECT_EQ(pane.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(pane.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(TextPane, ReplacesItsTextAndAddsLinesAtTheEnd) {
    TextPane pane;
    pane.replaceText("Здесь будут отображены введенные данные");
    EXPECT_EQ(pane.text(), "Здесь будут отображены введенные данные");
    pane.addLine("вторая");
    EXPECT_EQ(pane.text(), "Здесь будут отображены введенные данные\nвторая");

    pane.replaceText("");
    pane.addLine("one");
    pane.addLine("two");
    EXPECT_EQ(pane.text(), "one\ntwo");
    pane.addLine("three");
    pane.addLine("");
    EXPECT_EQ(pane.text(), "one\ntwo\nthree\n");

    pane.replaceText("stale");
    pane.replaceText("");
    EXPECT_EQ(pane.text(), "");
}

TEST(TextPane, StartsFromAnEmptyDocumentAsAnAppendWould) {
    TextPane pane;
    pane.addLine("first");
    pane.addLine("second");
    EXPECT_EQ(pane.text(), "first\nsecond");
    EXPECT_EQ(pane.document()->blockCount(), 2);
}

TEST(TextPane, GivesGatheredLinesToTheDocumentWhenTheEventLoopRuns) {
    TextPane pane;
    pane.replaceText("");
    for (int i = 0; i < 303; ++i)
        pane.addLine(QString::number(i));
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.document()->blockCount(), 303);
    EXPECT_EQ(pane.toPlainText().section('\n', -1), "302");
}

} // namespace
} // namespace kvarnelis::toolkit
