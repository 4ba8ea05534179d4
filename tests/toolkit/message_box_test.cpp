// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"

#include "tests/fixtures/named_cases.h"
#include "tests/support/message_capture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

// Inspects the boxes that CreateMessageBox and CreateSaveQuestionBox build, without running them
// modally, and then the handlers through which ShowMessage and AskToSave pass their texts. Line
// breaks are unified when a box is built, and a tall text has its label moved into a scroll area
// named MessageScroll. The handlers outlive a single test, so whoever replaces one has to put the
// previous one back.
TEST(MessageBox, BreaksLinesAtCrLfAndCrLf) {
    EXPECT_EQ(BoxLineBreaks(QString("one\rtwo\nthree\r\nfour")), "one\ntwo\nthree\nfour");
    // Pairs are matched from the left: the first CR stands alone, the second joins the LF after
    // it, and the last LF stands alone, which makes three breaks.
    EXPECT_EQ(BoxLineBreaks(QString("\r\r\n\n")), "\n\n\n");
    EXPECT_EQ(BoxLineBreaks(QString("plain")), "plain");
}

TEST(MessageBox, IsAnInformationBoxWithOneOkButtonAndTheExecutablesName) {
    const auto box = CreateMessageBox(QString("Программа Кварнелис\rвторая строка"));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    // standardButtons() leaves out custom buttons, so the count is what rules out an extra one.
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->text(), "Программа Кварнелис\nвторая строка");
    // With Qt's automatic format, a message that happens to look like markup would be rendered as
    // rich text.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle(), "toolkit_tests");
}

// The check's report of a line with a problem at every receiver and
// section: two lines for each element.
QString LongReport(int elements) {
    QStringList lines;
    for (int i = 1; i <= elements; ++i) {
        lines.append(
            QString("Падение напряжения на приёмнике энергии №%1 превышает норму в 5%").arg(i));
        lines.append(
            QString("Перегрев медного провода на участке №%1, ток 20.28А сечение 1.50мм.кв")
                .arg(i));
    }
    // The last line ends in a break too, so 14 elements give 28 lines and 50 give 100, each of
    // them terminated.
    return lines.join('\n') + '\n';
}

struct TallCase {
    const char* name;
    int elements;
    bool scrolls; // taller than the screen even line by line
};

class TallText : public ::testing::TestWithParam<TallCase> {};

TEST_P(TallText, ScrollsInsideABoxThatStaysOnTheScreen) {
    const QString text = LongReport(GetParam().elements);
    const auto box = CreateMessageBox(text);
    box->show();
    // Sizes and the scroll range settle while the show and layout events are handled; measured
    // earlier, they could still be provisional.
    QApplication::processEvents();
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_LE(box->frameGeometry().height(), screen.height());
    // Tests the button's top left corner in global coordinates, the same ones the screen's
    // geometry uses.
    EXPECT_TRUE(screen.contains(box->button(QMessageBox::Ok)->mapToGlobal(QPoint(0, 0))));
    EXPECT_TRUE(box->button(QMessageBox::Ok)->isVisible());
    // The whole text, in one box with its one button.
    EXPECT_EQ(box->text(), text);
    // qt_msgbox_label is the name QMessageBox gives its own text label. Finding it with the full
    // text shows that the label was kept and not replaced by a shortened copy.
    EXPECT_EQ(box->findChild<QLabel*>("qt_msgbox_label")->text(), text);
    auto* scroll = box->findChild<QScrollArea*>("MessageScroll");
    // The scroll area is expected in both rows, even where there is nothing to scroll. The
    // assertion ends the test before a null pointer is used below.
    ASSERT_NE(scroll, nullptr);
    // A scroll bar's maximum stays at 0 while the content fits its viewport, so a positive one
    // means that part of the text is out of view.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, GetParam().scrolls)
        << "the rest is a scroll away";
    EXPECT_EQ(box->buttons().size(), 1);
}

using tests::PrintTo;

// Fourteen elements: a report whose lines fit the screen one under another,
// but not once the box wraps each of them in two.
INSTANTIATE_TEST_SUITE_P(
    Rows, TallText,
    ::testing::Values(TallCase{.name = "Fifty", .elements = 50, .scrolls = true},
                      TallCase{.name = "FourteenWrapped", .elements = 14, .scrolls = false}),
    ::testing::PrintToStringParamName());

TEST(MessageBox, AShortTextStaysAsItIs) {
    const auto box = CreateMessageBox(QString("Расчет выполнен"));
    EXPECT_EQ(box->findChild<QScrollArea*>("MessageScroll"), nullptr);
    // The label still sits directly in the box, where QMessageBox puts it, so no wrapper was added
    // for a text that fits.
    EXPECT_EQ(box->findChild<QLabel*>("qt_msgbox_label")->parentWidget(), box.get());
}

TEST(SaveQuestion, AsksInRussianWithSaveFirstAndEscapeToCancel) {
    const auto box = CreateSaveQuestionBox(QString("Сохранить изменения в «line.kvl»?"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->text(), "Сохранить изменения в «line.kvl»?");
    EXPECT_EQ(box->windowTitle(), "toolkit_tests");
    EXPECT_EQ(box->button(QMessageBox::Save)->text(), "Сохранить");
    EXPECT_EQ(box->button(QMessageBox::Discard)->text(), "Не сохранять");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), "Отмена");
    EXPECT_EQ(box->buttons().size(), 3);
    // Enter presses the default button, while Escape and closing the window count as the escape
    // button, so leaving the question unanswered cancels.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

TEST(SaveQuestion, GoesThroughTheReplaceableHandler) {
    QStringList asked;
    // The handler captures the local list by reference, so it must be replaced again before this
    // test returns. The setter hands back the handler it displaces.
    SaveQuestionHandler previous = SetSaveQuestionHandler([&](const QString& question) {
        asked.append(question);
        return SaveAnswer::Discard;
    });
    EXPECT_EQ(AskToSave("Сохранить?"), SaveAnswer::Discard);
    EXPECT_EQ(asked, QStringList{"Сохранить?"});
    SetSaveQuestionHandler(std::move(previous));
}

TEST(MessageBox, GoesThroughTheReplaceableHandler) {
    {
        tests::MessageCapture capture;
        ShowMessage(QString("first\r"));
        ShowMessage(QString("second"));
        // The handler receives the raw text, with its CR still in it. take() also empties the
        // capture, which is why the later call returns only the text shown after this one.
        EXPECT_EQ(capture.take(), (QStringList{"first\r", "second"}));

        // Nested captures restore each other in turn.
        {
            tests::MessageCapture inner;
            ShowMessage(QString("inner"));
            EXPECT_EQ(inner.texts, QStringList{"inner"});
        }
        ShowMessage(QString("outer again"));
        // The inner text is absent here: while the inner capture lived it took the messages alone,
        // and its end gave them back to this one.
        EXPECT_EQ(capture.take(), QStringList{"outer again"});
    }
    // An empty handler stands for the modal box, which is never left empty.
    MessageHandler previous = SetMessageHandler({});
    EXPECT_TRUE(static_cast<bool>(previous));
    // Restoring the old handler returns the one that stood in for the empty one, and that must be
    // callable as well.
    EXPECT_TRUE(static_cast<bool>(SetMessageHandler(std::move(previous))));
}

} // namespace
} // namespace kvarnelis::toolkit
