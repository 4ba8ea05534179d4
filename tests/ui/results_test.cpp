// SPDX-License-Identifier: GPL-3.0-or-later
// The results elsewhere at the window: the voltage profile's window, which
// follows every completed calculation, and the report commands.

#include "report/profile_view.h"
#include "tests/support/dialog_answers.h"
#include "tests/ui/base_window.h"
#include "toolkit/printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPalette>
#include <QPdfWriter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace kvarnelis::tests {
namespace {

const QString NeedsResults =
    "Отчёт составляется по результатам расчёта: сначала выполните расчёт (F9).";

// Every test gets its own fixture, so no window, queued answer or file passes from one test to the
// next. The tests drive the window by object names, as a user would with menus and buttons, then
// read the outcome from three places: the profile window, the messages collected, and what the
// dialogs were asked.
class Results : public BaseWindowTest {
protected:
    // Read afresh from the main window at each call. The tests give the MenuVoltageProfile command
    // before they use the pointer.
    report::ProfileView* Profile() const { return window->profileWindow(); }

    // Answers and paths must be queued before the action that opens the dialog; fileQuestions then
    // holds what each file dialog was asked.
    DialogAnswers dialogs;
    QTemporaryDir folder;
};

TEST_F(Results, TheProfileWindowFollowsEveryCompletedCalculation) {
    window->show();
    Trigger("MenuVoltageProfile");
    ASSERT_NE(Profile(), nullptr);
    EXPECT_TRUE(Profile()->isWindow());
    EXPECT_TRUE(Profile()->isVisible());
    EXPECT_FALSE(Profile()->isModal());
    EXPECT_FALSE(Profile()->profile()) << "says so before any calculation";

    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    // ASSERT, because the next lines dereference the profile. Three elements give four points, one
    // more than the elements, and the limit is 95 % of 110, that is 104.5.
    ASSERT_TRUE(Profile()->profile());
    EXPECT_EQ(Profile()->profile()->points.size(), 4u);
    EXPECT_EQ(Profile()->profile()->limit, 104.5);

    Trigger("Menu313"); // the limit moves, the results stay
    ASSERT_TRUE(Profile()->profile());
    // 85 % of 110. The profile has to take up the new limit without another calculation.
    EXPECT_EQ(Profile()->profile()->limit, 93.5);

    Spin("SpinEditNumberofSink")->setValue(2);
    EXPECT_FALSE(Profile()->profile()) << "a change that voids the results";
    Click("ToolButtonStart");
    EXPECT_EQ(Profile()->profile()->points.size(), 3u);
    // Resetting asks about the unsaved line, so the answer has to be waiting before the click.
    dialogs.answers.push_back(toolkit::SaveAnswer::Discard);
    Click("ToolButtonResetState");
    EXPECT_FALSE(Profile()->profile());

    // A second choice of the command raises the one window.
    Trigger("MenuVoltageProfile");
    EXPECT_EQ(window->findChildren<report::ProfileView*>().size(), 1);
}

TEST_F(Results, TheProgramsKeysWorkInTheProfileWindowToo) {
    EnterLine(110, false, ThreeElementLine);
    Trigger("MenuVoltageProfile");
    QWidget* profile = window->profileWindow();
    ASSERT_NE(profile, nullptr);
    // Key shortcuts depend on the active window, so the profile window must really be active
    // before keys are sent, or the test would prove nothing about it.
    QApplication::setActiveWindow(profile);
    ASSERT_TRUE(QTest::qWaitForWindowActive(profile));
    int dialogs = 0;
    // The runner stands in for showing a modal dialog, which would otherwise wait for a user; it
    // counts the call and answers as if cancelled. It holds a reference to the local counter,
    // which hides the fixture's member of the same name, so the previous runner must be put back
    // before the test returns. The ASSERTs, which can return early, all come before this line.
    const toolkit::ModalRunner previous = toolkit::SetModalRunner([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    QTest::keySequence(profile, Qt::Key_F9);
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
    QTest::keySequence(profile, Qt::Key_F6);
    EXPECT_EQ(dialogs, 1) << "the cross-section selection";
    toolkit::SetModalRunner(previous);
}

TEST_F(Results, TheProfileWindowOpensOnTheScreen) {
    window->show();
    QApplication::processEvents();
    Trigger("MenuVoltageProfile");
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Profile()->frameGeometry()))
        << "the offscreen screen is 800 px wide: there is no room beside the window";
}

// The result pane's text colour, as a user sees it, while the window is active.
QColor ResultColour(const ui::TBase& window) {
    return window.findChild<toolkit::TextPane*>("MemoListofAnswer")
        ->palette()
        .color(QPalette::Active, QPalette::Text);
}

TEST_F(Results, ResultsThatNoLongerMatchTheLineAreDrawnDisabled) {
    const QColor normal = window->palette().color(QPalette::Active, QPalette::Text);
    const QColor disabled = window->palette().color(QPalette::Disabled, QPalette::Text);
    // If the palette drew both alike, the comparisons below could not tell current results from
    // outdated ones.
    ASSERT_NE(normal, disabled);
    EXPECT_EQ(ResultColour(*window), normal) << "the pane's opening words";

    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    const QString results = PaneText("MemoListofAnswer");
    EXPECT_EQ(ResultColour(*window), normal);
    Trigger("Menu313"); // the results stay current
    EXPECT_EQ(ResultColour(*window), normal);

    Spin("SpinEditVoltageofLine")->setValue(230);
    EXPECT_EQ(ResultColour(*window), disabled);
    EXPECT_EQ(PaneText("MemoListofAnswer"), results) << "the text stays";
    // A new calculation makes the results current again, so that the next change is seen to grey
    // them by itself.
    Click("ToolButtonStart");
    EXPECT_EQ(ResultColour(*window), normal);

    Accept({100, 110, 1, Gauge1_5, Copper});
    EXPECT_EQ(ResultColour(*window), disabled);
    dialogs.answers.push_back(toolkit::SaveAnswer::Discard);
    Click("ToolButtonResetState");
    EXPECT_EQ(ResultColour(*window), normal) << "the opening words again";
}

TEST_F(Results, ClosingTheMainWindowEndsTheProgramWithTheProfileOpen) {
    window->show();
    Trigger("MenuVoltageProfile");
    // Qt ends the program when the last window with this attribute closes. With it off, a profile
    // window left open can't keep the program running.
    EXPECT_FALSE(Profile()->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(Results, ReportCommandsWaitForACompletedCalculation) {
    Trigger("MenuSaveReport");
    Trigger("MenuPrintReport");
    EXPECT_EQ(messages.take(), (QStringList{NeedsResults, NeedsResults}));
    // The refusal comes before the file dialog, so the user isn't asked for a path that can't be
    // used.
    EXPECT_TRUE(dialogs.fileQuestions.empty());
    EXPECT_FALSE(window->SaveReportPdf(folder.filePath("report.pdf")));
    EXPECT_EQ(messages.take(), QStringList{NeedsResults});
    EXPECT_FALSE(QFile::exists(folder.filePath("report.pdf")));
}

TEST_F(Results, SavesTheReportAsAPdfThroughTheDialog) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    // Drops the message of the completed calculation, so that the check for no messages below
    // concerns saving alone.
    messages.take();
    dialogs.paths.push_back(folder.filePath("report.pdf"));
    Trigger("MenuSaveReport");
    ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
    EXPECT_EQ(dialogs.fileQuestions[0].filter, "Документы PDF (*.pdf)");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    QFile file(folder.filePath("report.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(Results, TheReportLeavesTheListingsOutWhenAskedTo) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();
    auto* appendix = window->findChild<QAction*>("ReportAppendix");
    ASSERT_NE(appendix, nullptr);
    EXPECT_TRUE(appendix->isCheckable() && appendix->isChecked()) << "on at the start";
    // Saves the report and reads its text back; each call writes the same path again. It needs the
    // pdftotext program on the search path, where "-" sends the text to standard output.
    const auto text = [&] {
        const QString path = folder.filePath("report.pdf");
        EXPECT_TRUE(window->SaveReportPdf(path));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {path, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    EXPECT_TRUE(text().contains("Приложение. Введённые данные"));
    appendix->trigger();
    EXPECT_FALSE(appendix->isChecked());
    const QString bare = text();
    // Shows that text was really extracted; an empty output would also lack the appendix and pass
    // the next check.
    EXPECT_TRUE(bare.contains("Подписи"));
    EXPECT_FALSE(bare.contains("Приложение"));
}

TEST_F(Results, TheReportDialogSuggestsTheLinesFileOrName) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();
    Trigger("MenuLineTable");
    auto* title = window->findChild<QLineEdit*>("LineTitleEdit");
    title->setText("Линия 3/Б");
    // QLineEdit doesn't emit this signal on setText, so the end of editing is announced by hand.
    emit title->editingFinished();
    Trigger("MenuSaveReport");
    // From here the line has a file, and the second suggestion follows that file, not the title:
    // щит.kvl gives щит.pdf in the same folder.
    ASSERT_TRUE(window->SaveLineFile(folder.filePath("щит.kvl")));
    Trigger("MenuSaveReport");
    ASSERT_EQ(dialogs.fileQuestions.size(), 2u);
    EXPECT_EQ(dialogs.fileQuestions[0].start, QDir::current().filePath("Линия 3_Б.pdf"))
        << "the line's name, made a file's";
    EXPECT_EQ(dialogs.fileQuestions[1].start,
              QFileInfo(folder.filePath("щит.pdf")).absoluteFilePath());
}

TEST_F(Results, PrintsThroughThePrinterItIsGiven) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    int pages = 0;
    // The PDF writer takes the printer's place as the device to paint on. It is declared after the
    // temporary folder and so is destroyed first, closing its file before the folder is removed.
    toolkit::Printer previous = toolkit::SetPrinter([&](const toolkit::PagePainter& paint) {
        QTemporaryDir paper;
        QPdfWriter printer(paper.filePath("printed.pdf"));
        paint(printer);
        // Set once painting has returned; it marks that the printer was used and doesn't count
        // sheets.
        pages = 1;
        return toolkit::PrintResult::Printed;
    });
    Trigger("MenuPrintReport");
    toolkit::SetPrinter(std::move(previous));
    EXPECT_EQ(pages, 1);
    // Only the calculation's own message is there: a successful print adds none.
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
}

} // namespace
} // namespace kvarnelis::tests
