// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the line and opening it again at the window: the commands, the
// title and its changed mark, the question about unsaved changes, and bad
// files.

#include "linefile/line_file.h"
#include "tests/fixtures/named_cases.h"
#include "tests/support/dialog_answers.h"
#include "tests/ui/base_window.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <ostream>

namespace kvarnelis::tests {
namespace {

using tests::PrintTo;

using toolkit::SaveAnswer;

// Drives the main window through its menu items, spin boxes and buttons, then checks what ends up
// in files, titles, questions and messages. The fixture gives a test a temporary folder and
// scripted dialogs: paths and answers are queued before the action that opens a dialog, and the
// questions shown are recorded for checking afterwards. Files are read back through the line
// reader, so a saved line is compared as a record and not as text. Table-driven tests work out the
// expected outcome from the row and run one shared body over the combinations of action, line
// state and answer.
const QString NoFile = "Кварнелис";
// A line of no file with an element entered: Qt draws "[*]" as "*".
const QString Unsaved = "Кварнелис[*]";

// Joins the window and message helpers of the base test to a folder and dialog script of its own.
// GoogleTest builds a new fixture for each test, so no file, queued answer or recorded question
// passes from one test to another.
class LineFiles : public BaseWindowTest {
protected:
    QString Path(const char* name) const { return folder.filePath(name); }
    // Reads a pane of a second window by its object name, to be set against PaneText. The name
    // must exist there, since the found pointer is used at once.
    QString PaneOf(const ui::TBase& other, const char* name) const {
        return other.findChild<toolkit::TextPane*>(name)->toPlainText();
    }
    // The line a file holds, as the reader gives it.
    LineRecord FileLine(const QString& path) const {
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns a record. After a failure the code runs on and gives a default
        // record, so a later comparison may fail as well; the first message is the one to read.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const ReadResult read = ReadLineFile(file.readAll().toStdString());
        EXPECT_TRUE(read.line) << read.fault;
        return read.line.value_or(LineRecord{});
    }
    // The three-element line, saved as line.kvl.
    QString SavedLine() {
        EnterLine(110, false, ThreeElementLine);
        // The path has to be queued before the menu item is triggered, as the dialog is answered
        // while Trigger runs. This also leaves one entry in dialogs.fileQuestions, which later
        // counts have to include.
        dialogs.paths.push_back(Path("line.kvl"));
        Trigger("MenuSaveFileAs");
        return Path("line.kvl");
    }

    // Removed from disk with its contents when the fixture is destroyed, whatever the test wrote
    // there.
    QTemporaryDir folder;
    // Answers file dialogs from paths and save questions from answers, and keeps what was asked in
    // fileQuestions and saveQuestions. A file dialog that finds no path queued counts as
    // dismissed, which some tests use on purpose.
    DialogAnswers dialogs;
};

// Saves from the fixture's window and opens in a second one that was deliberately set up
// differently. The two must then agree in record, controls and listings, and in results once both
// have calculated.
TEST_F(LineFiles, OpenTheSavedLineAsIfItHadBeenTyped) {
    EnterLine(110, false, ThreeElementLine);
    Spin("SpinEditNumberofSink")->setValue(2); // element 3 stays entered beyond N
    Trigger("Menu313");
    dialogs.paths.push_back(Path("line.kvl"));
    Trigger("MenuSaveFileAs");
    ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
    EXPECT_EQ(dialogs.fileQuestions[0].choice, toolkit::FileChoice::Save);
    EXPECT_EQ(dialogs.fileQuestions[0].filter, "Файлы линии (*.kvl);;Все файлы (*)");
    EXPECT_EQ(dialogs.fileQuestions[0].defaultSuffix, "kvl");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    // The window it opens in shows element 3 of a line of its own.
    ui::TBase opened;
    opened.findChild<QSpinBox*>("SpinEditNumberofSink")->setValue(3);
    // Accepting an element moves the editor on to the next, so two clicks take it from 1 to 3.
    // Opening must later bring it back to 1, which would prove nothing if it had stayed there from
    // the start.
    for (int i = 0; i < 2; ++i)
        opened.findChild<QPushButton*>("BitBtnAcceptPropertyofElement")->click();
    ASSERT_EQ(opened.findChild<QSpinBox*>("SpinEditPropertyofElement")->value(), 3);
    ASSERT_TRUE(opened.OpenLineFile(Path("line.kvl")));
    EXPECT_EQ(RecordOf(opened.lineState()), RecordOf(State()));
    EXPECT_TRUE(opened.lineState().DataEntered);
    // The opened line has its data but no current results: they have to be calculated again in the
    // new window.
    EXPECT_FALSE(ResultsCurrent(opened.lineState()));
    // The file keeps an entered element even when its number is above the number of sinks, here 3
    // with N = 2.
    EXPECT_TRUE(opened.lineState().EnteredElement[3]);
    EXPECT_TRUE(opened.findChild<QAction*>("Menu313")->isChecked());
    EXPECT_FALSE(opened.findChild<QAction*>("Menu311")->isChecked());
    EXPECT_FALSE(opened.findChild<QCheckBox*>("CheckBoxLinewithN")->isChecked());
    EXPECT_EQ(opened.findChild<QSpinBox*>("SpinEditNumberofSink")->value(), 2);
    EXPECT_EQ(opened.findChild<QSpinBox*>("SpinEditVoltageofLine")->value(), 110);
    // Element 1 in the editor.
    EXPECT_EQ(opened.findChild<QSpinBox*>("SpinEditPropertyofElement")->value(), 1);
    EXPECT_EQ(opened.findChild<QSpinBox*>("SpinEditPowerofSink")->value(), 550);
    EXPECT_EQ(opened.findChild<toolkit::RadioGroup*>("RadioGroupofMaterial")->itemIndex(), 2);
    EXPECT_EQ(opened.findChild<QDoubleSpinBox*>("FloatSpinEditofRandomMaterial")->value(), 1.1);
    // The input listing on show, the results not yet.
    Click("ToolButtonShowListofElements");
    // Only the fixture's window had its list button clicked, so the opened window must have filled
    // this pane by itself while opening.
    EXPECT_EQ(PaneOf(opened, "MemoListofElement"), PaneText("MemoListofElement"));
    EXPECT_EQ(PaneOf(opened, "MemoListofAnswer"), "Здесь будет выведен результат вычислений");

    // Calculated and checked, it reads as the typed line does.
    Click("ToolButtonStart");
    Click("ToolButtonCheckedScheme");
    opened.findChild<QToolButton*>("ToolButtonStart")->click();
    opened.findChild<QToolButton*>("ToolButtonCheckedScheme")->click();
    EXPECT_EQ(PaneOf(opened, "MemoListofAnswer"), PaneText("MemoListofAnswer"));
    EXPECT_EQ(PaneOf(opened, "MemoListofElement"), PaneText("MemoListofElement"));
    // Both windows report into the same list, in click order: entries 0 and 1 come from the typed
    // line, 2 and 3 from the opened one. Clicking in another order would break the pairing below.
    const QStringList shown = messages.take();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[3], shown[1]);
}

TEST_F(LineFiles, TitleNamesTheFileAndMarksChangesSinceItWasSaved) {
    EXPECT_EQ(window->windowTitle(), NoFile);
    const QString path = SavedLine();
    EXPECT_EQ(window->windowTitle(), "line.kvl[*] — Кварнелис");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->lineFilePath(), QFileInfo(path).absoluteFilePath());

    // The mark follows the difference from the saved line, not the mere fact of an edit: 110 to
    // 230 sets it, and going back to 110 clears it.
    Spin("SpinEditVoltageofLine")->setValue(230);
    EXPECT_TRUE(window->isWindowModified());
    Spin("SpinEditVoltageofLine")->setValue(110);
    EXPECT_FALSE(window->isWindowModified()) << "back as it was saved";
    Trigger("Menu312");
    EXPECT_TRUE(window->isWindowModified());

    // "Сохранить" writes to the line's file without asking for one.
    Trigger("MenuSaveFile");
    // The one question counted here is the Save as inside SavedLine; a second would mean that
    // saving had asked for a path again.
    EXPECT_EQ(dialogs.fileQuestions.size(), 1u);
    EXPECT_FALSE(window->isWindowModified());
    // Menu312 stands for a deviation of 10, so reading 10 from the file shows that the change made
    // after the first save was written.
    EXPECT_EQ(FileLine(path).DeviationofVoltage, 10);

    Accept({999, 110, 1, Gauge1_5, Copper});
    EXPECT_TRUE(window->isWindowModified());
}

// Runs the command twice: first with no path queued, so the dialog is dismissed and neither file
// nor title may change, then with a path, which must receive the line.
TEST_F(LineFiles, SaveWithoutAFileAsksForOne) {
    EnterLine(110, false, ThreeElementLine);
    Trigger("MenuSaveFile");
    ASSERT_EQ(dialogs.fileQuestions.size(), 1u) << "acts as Save as";
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(window->windowTitle(), Unsaved);
    EXPECT_TRUE(window->isWindowModified());

    dialogs.paths.push_back(Path("chosen.kvl"));
    Trigger("MenuSaveFile");
    EXPECT_EQ(FileLine(Path("chosen.kvl")), RecordOf(State()));
}

// Changed settings without an element leave the window unmodified, so it closes without a
// question. One accepted element is enough to turn it into a line that can be lost.
TEST_F(LineFiles, NothingAsksUntilAnElementIsEntered) {
    EXPECT_EQ(window->windowTitle(), NoFile);
    Spin("SpinEditVoltageofLine")->setValue(110);
    Spin("SpinEditNumberofSink")->setValue(3);
    Trigger("Menu313");
    EXPECT_EQ(window->windowTitle(), NoFile) << "settings alone are nothing to lose";
    EXPECT_FALSE(window->isWindowModified());
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.saveQuestions.isEmpty());

    // The first window is closed by now, so the second half starts from a fresh one with default
    // settings and no element.
    window = std::make_unique<ui::TBase>();
    Accept({100, 220, 1, Gauge1_5, Copper});
    EXPECT_EQ(window->windowTitle(), Unsaved);
    EXPECT_TRUE(window->isWindowModified());
}

// The action that would take the line off the window.
enum class Occasion { Close, Open, Reset };
// How the line stands against its file when that action comes.
enum class Before { NeverSaved, SavedAndChanged, SavedAndUnchanged };

// One row of the table. The expected question, file contents and window state are not stored here
// but derived from these fields in the test body.
struct PromptCase {
    const char* name;
    Occasion occasion;
    Before line;
    SaveAnswer answer = SaveAnswer::Cancel; // where a question comes
    bool saveDialogCancelled = false;       // after "Сохранить" on a line of no file
};

class UnsavedChanges : public LineFiles, public ::testing::WithParamInterface<PromptCase> {};

// Prepares the line and a second file, queues the row's answers, performs the action, then checks
// in turn the question, the file on disk and the window. Rows where the user backs out end early,
// as there everything must be unchanged.
TEST_P(UnsavedChanges, AreSavedDiscardedOrKeptAsTheUserAnswers) {
    const PromptCase& prompt = GetParam();
    QString path = Path("new.kvl"); // where "Сохранить как…" puts a line of no file
    if (prompt.line == Before::NeverSaved) {
        EnterLine(230, false, ThreeElementLine);
    } else {
        path = SavedLine();
        if (prompt.line == Before::SavedAndChanged)
            Spin("SpinEditVoltageofLine")->setValue(230);
    }
    // 230 for a line never saved or changed after saving, 110 for one saved and left alone. It is
    // taken before the action so that it can be compared afterwards.
    const int supply = State().VoltageofLine;
    const QString title = window->windowTitle();
    LineRecord other = RecordOf(State());
    // 380 is used by no other line in this test, so finding it in the window later can only mean
    // that the second file was opened.
    other.VoltageofLine = 380;
    {
        // The inner scope closes the file, and so flushes it, before the window may read it.
        QFile file(Path("other.kvl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WriteLineFile(other)));
    }
    // Shown first, because the checks below tell a closed window from a kept one by its
    // visibility.
    window->show();

    ASSERT_EQ(window->isWindowModified(), prompt.line != Before::SavedAndUnchanged);
    // The reset asks nothing: it can be undone.
    const bool asks =
        prompt.line != Before::SavedAndUnchanged && prompt.occasion != Occasion::Reset;
    // An answer is queued only where a question is due. The recorded questions are compared as a
    // whole list below, so a question too many fails the test as well.
    if (asks)
        dialogs.answers.push_back(prompt.answer);
    // Saving a line of no file brings up a file dialog, and an empty path stands for cancelling
    // it. This path must be queued ahead of the one for opening: with Open and Save, new.kvl is
    // used first for saving and other.kvl second for opening.
    if (prompt.answer == SaveAnswer::Save && prompt.line == Before::NeverSaved)
        dialogs.paths.push_back(prompt.saveDialogCancelled ? QString() : path);
    switch (prompt.occasion) {
    case Occasion::Close:
        Trigger("Menu11");
        break;
    case Occasion::Open:
        dialogs.paths.push_back(Path("other.kvl"));
        Trigger("MenuOpenFile");
        break;
    case Occasion::Reset:
        Click("ToolButtonResetState");
        break;
    }
    const QString question =
        prompt.line == Before::NeverSaved
            ? "Сохранить введённую линию?"
            : "Сохранить изменения в «" + QDir::toNativeSeparators(path) + "»?";
    EXPECT_EQ(dialogs.saveQuestions, asks ? QStringList{question} : QStringList{});
    // The line reaches disk only if the question came, the answer was Save and the file dialog was
    // not cancelled.
    const bool saved = asks && prompt.answer == SaveAnswer::Save && !prompt.saveDialogCancelled;
    if (prompt.line == Before::NeverSaved) {
        EXPECT_EQ(QFileInfo::exists(path), saved);
    } else {
        // A file that existed before holds 110 unless the change to 230 was saved. An unchanged
        // line gives saved = false and also stays at 110.
        EXPECT_EQ(FileLine(path).VoltageofLine, saved ? 230 : 110);
    }
    if (saved) {
        EXPECT_EQ(FileLine(path).VoltageofLine, supply);
    }

    // Cancelling the file dialog after choosing Save must count as Cancel for the whole action:
    // going on would lose a line that was never written.
    if (asks && (prompt.answer == SaveAnswer::Cancel || prompt.saveDialogCancelled)) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(State().VoltageofLine, supply) << "everything as it was";
        EXPECT_TRUE(State().DataEntered);
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_EQ(window->windowTitle(), title);
        return;
    }
    switch (prompt.occasion) {
    case Occasion::Close:
        EXPECT_FALSE(window->isVisible());
        break;
    case Occasion::Open:
        EXPECT_EQ(State().VoltageofLine, 380);
        EXPECT_EQ(window->windowTitle(), "other.kvl[*] — Кварнелис");
        break;
    case Occasion::Reset:
        // 220 is the default voltage, so the reset replaced both possible earlier values, 110 and
        // 230.
        EXPECT_EQ(State().VoltageofLine, 220);
        EXPECT_EQ(window->windowTitle(), NoFile) << "a reset line has no file";
        EXPECT_TRUE(window->lineFilePath().isEmpty());
        EXPECT_FALSE(window->isWindowModified());
        // Undo must restore more than the values: the link to the file and the changed mark come
        // back too. The case returns here because the check after the switch expects an unmodified
        // window, which is wrong once a changed line is back.
        Trigger("MenuUndo");
        EXPECT_EQ(State().VoltageofLine, supply) << "undo gives the whole line back";
        EXPECT_TRUE(State().DataEntered);
        EXPECT_EQ(window->windowTitle(), title) << "with its file and its changed mark";
        EXPECT_EQ(window->isWindowModified(), prompt.line != Before::SavedAndUnchanged);
        return;
    }
    if (prompt.occasion != Occasion::Close) {
        EXPECT_FALSE(window->isWindowModified()) << "the line now shown is as its file holds it";
    }
}

// Each occasion with each kind of line and each answer.
std::vector<PromptCase> PromptCases() {
    const std::pair<Occasion, std::string> occasions[] = {
        {Occasion::Close, "Close"}, {Occasion::Open, "Open"}, {Occasion::Reset, "Reset"}};
    // Static, so the characters outlive this function; the cases are used when the tests run, long
    // after it returned.
    static std::vector<std::string> names; // PromptCase holds the name's characters
    // Reserved before the first name is added, because growing the vector would move the strings
    // and leave the c_str() pointers already stored in cases dangling. Close and Open add 8 names
    // each and Reset 3, so 19 fit in the 24. The function counts on a single call: a second would
    // append to the same vector and pass that room. Raise the figure when adding rows.
    names.reserve(3 * 8);
    std::vector<PromptCase> cases;
    for (const auto& [occasion, word] : occasions) {
        // Joins the action's word and the rest into the test name, so Close and "NeverSavedSave"
        // give "CloseNeverSavedSave". GoogleTest requires these names to be unique within the
        // suite.
        const auto add = [&](const std::string& rest, Before line, SaveAnswer answer,
                             bool dialogCancelled = false) {
            names.push_back(word + rest);
            cases.push_back({names.back().c_str(), occasion, line, answer, dialogCancelled});
        };
        // Reset asks nothing, so answers would only multiply equal rows. The Cancel given here is
        // never queued.
        if (occasion == Occasion::Reset) {
            add("NeverSaved", Before::NeverSaved, SaveAnswer::Cancel);
            add("Changed", Before::SavedAndChanged, SaveAnswer::Cancel);
            add("Unchanged", Before::SavedAndUnchanged, SaveAnswer::Cancel);
            continue;
        }
        add("NeverSavedSave", Before::NeverSaved, SaveAnswer::Save);
        add("NeverSavedSaveDialogCancelled", Before::NeverSaved, SaveAnswer::Save, true);
        add("NeverSavedDiscard", Before::NeverSaved, SaveAnswer::Discard);
        add("NeverSavedCancel", Before::NeverSaved, SaveAnswer::Cancel);
        add("ChangedSave", Before::SavedAndChanged, SaveAnswer::Save);
        add("ChangedDiscard", Before::SavedAndChanged, SaveAnswer::Discard);
        add("ChangedCancel", Before::SavedAndChanged, SaveAnswer::Cancel);
        add("Unchanged", Before::SavedAndUnchanged, SaveAnswer::Cancel);
    }
    return cases;
}

// The printed form of a row becomes the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChanges, ::testing::ValuesIn(PromptCases()),
                         ::testing::PrintToStringParamName());

// A line that only the history holds, after a reset or another line
// opened, is asked about before the program ends, by its file or as a line
// of none.
struct HistoryCase {
    const char* name;
    bool saved;         // the line had a file, and was changed after saving
    bool openedInstead; // another line opened, discarding it, rather than a reset
    SaveAnswer answer;  // to the question at closing, where one comes
};

class LineOnlyInHistory : public LineFiles, public ::testing::WithParamInterface<HistoryCase> {};

// Takes the line off the window by reset or by opening another, then closes the program. A reset
// line must still be asked about, while one already discarded at a question must not.
TEST_P(LineOnlyInHistory, IsAskedAboutAtClosing) {
    const HistoryCase& row = GetParam();
    QString path = Path("new.kvl");
    if (row.saved) {
        path = SavedLine();
        Spin("SpinEditVoltageofLine")->setValue(230);
    } else {
        EnterLine(230, false, ThreeElementLine);
    }
    {
        QFile file(Path("other.kvl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        LineRecord other = RecordOf(State());
        other.VoltageofLine = 380;
        file.write(QByteArray::fromStdString(WriteLineFile(other)));
    }
    if (row.openedInstead) {
        // Opening another file over a changed line asks at once, and this answer lets the line go.
        // The reset in the other branch needs no answer.
        dialogs.answers.push_back(SaveAnswer::Discard);
        dialogs.paths.push_back(Path("other.kvl"));
        Trigger("MenuOpenFile");
    } else {
        Click("ToolButtonResetState");
    }
    window->show();
    ASSERT_FALSE(window->isWindowModified()) << "the line on show has nothing to lose";
    // Questions before closing are counted so that they can be skipped: 1 where another file was
    // opened, 0 after a reset. The check on the closing question looks only past this index.
    const qsizetype asked = dialogs.saveQuestions.size();

    // Queued even for the row that expects no question, where the unchanged count of questions
    // shows that it was not used.
    dialogs.answers.push_back(row.answer);
    if (!row.saved)
        dialogs.paths.push_back(path);
    Trigger("Menu11");

    if (row.openedInstead) {
        EXPECT_EQ(dialogs.saveQuestions.size(), asked) << "the user let it go once already";
        EXPECT_FALSE(window->isVisible());
        return;
    }
    const QString lost = "осталась только в истории правки и пропадёт с выходом из программы.";
    EXPECT_EQ(dialogs.saveQuestions.mid(asked),
              QStringList{row.saved ? "Сохранить изменения в «" + QDir::toNativeSeparators(path) +
                                          "»? Эта линия " + lost
                                    : "Сохранить введённую линию (приёмников: 3)? Она " + lost});
    // Cancel keeps the program open; Save and Discard both let it end.
    EXPECT_EQ(window->isVisible(), row.answer == SaveAnswer::Cancel);
    const bool written = row.answer == SaveAnswer::Save;
    if (row.saved) {
        EXPECT_EQ(FileLine(path).VoltageofLine, written ? 230 : 110);
    } else {
        // ASSERT, because the lines below read this file if it was to be written.
        ASSERT_EQ(QFileInfo::exists(path), written);
    }
    if (written) {
        EXPECT_EQ(FileLine(path).NumberofSink, 3);
        // Saving a line out of the history must not bring it back into the window: the file gets
        // 230 while the window keeps the default 220.
        EXPECT_EQ(State().VoltageofLine, 220) << "the line on show stays the reset one";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LineOnlyInHistory,
    ::testing::Values(HistoryCase{"ChangedFileSaved", true, false, SaveAnswer::Save},
                      HistoryCase{"ChangedFileLetGo", true, false, SaveAnswer::Discard},
                      HistoryCase{"ChangedFileKept", true, false, SaveAnswer::Cancel},
                      HistoryCase{"NoFileSavedAs", false, false, SaveAnswer::Save},
                      HistoryCase{"NoFileKept", false, false, SaveAnswer::Cancel},
                      HistoryCase{"DiscardedForAnotherAsksNoMore", true, true, SaveAnswer::Save}),
    ::testing::PrintToStringParamName());

TEST_F(LineFiles, SaveAsOffersTheTitleOfALineNeverSaved) {
    EnterLine(230, false, ThreeElementLine);
    Trigger("MenuLineTable");
    auto* title = window->findChild<QLineEdit*>("LineTitleEdit");
    ASSERT_NE(title, nullptr);
    // setText does not emit editingFinished, which Qt sends when a user leaves the field or
    // presses Enter, so the test emits it by hand.
    title->setText("Фидер 3: улица");
    emit title->editingFinished();
    // No path is queued, so the dialog is dismissed and nothing is written to the current folder;
    // only the name it offered matters. The colon of the title has become an underscore in that
    // name.
    Trigger("MenuSaveFileAs");
    ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
    EXPECT_EQ(dialogs.fileQuestions[0].start, QDir::current().filePath("Фидер 3_ улица.kvl"));
}

// "Экспорт в CSV…" and "Сохранить отчёт…" never write over the line's own
// file or another line file.
struct OverLineCase {
    const char* name;
    const char* command; // the menu item
    const char* target;  // "line.kvl", the open line's file, or "other.kvl"
    const char* says;    // with %1 for the path
};

class OverALine : public LineFiles, public ::testing::WithParamInterface<OverLineCase> {};

// Aims an export or a report at a line file and expects one refusal message, the target's bytes
// unchanged and the window still unmodified.
TEST_P(OverALine, IsRefusedAndTheLineFileStays) {
    const OverLineCase& row = GetParam();
    SavedLine();
    Click("ToolButtonStart");
    // A byte copy of the open line's file, so the two targets differ only in name, and the wording
    // of the refusal has to come from which path was chosen.
    QFile::copy(Path("line.kvl"), Path("other.kvl"));
    const QString target = Path(row.target);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed here so that the command meets no open handle of the test and the same QFile can be
    // opened again for the second reading.
    file.close();
    // Drops whatever was reported so far, so that the next take holds the refusal alone.
    messages.take();

    dialogs.paths.push_back(target);
    Trigger(row.command);
    const QString shown = QDir::toNativeSeparators(target);
    // The path appears twice: once in the common opening words and once in place of %1 in the
    // row's reason. The final full stop is added here, so the rows carry none.
    EXPECT_EQ(messages.take(), QStringList{"Не удалось сохранить «" + shown +
                                           "»: " + QString::fromUtf8(row.says).arg(shown) + "."});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(window->isWindowModified());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OverALine,
    ::testing::Values(
        OverLineCase{"CsvOverItsOwnFile", "MenuExportCsv", "line.kvl",
                     "«%1» — это сам файл линии: таблица не записывается на его место"},
        OverLineCase{"CsvOverAnotherLine", "MenuExportCsv", "other.kvl",
                     "«%1» — файл линии: таблица не записывается на его место"},
        OverLineCase{"ReportOverItsOwnFile", "MenuSaveReport", "line.kvl",
                     "«%1» — это сам файл линии: отчёт не записывается на его место"},
        OverLineCase{"ReportOverAnotherLine", "MenuSaveReport", "other.kvl",
                     "«%1» — файл линии: отчёт не записывается на его место"}),
    ::testing::PrintToStringParamName());

// One thing that cannot be opened and the reason to be shown. A null content makes a folder of
// that name, while an empty string makes an empty file. Unlike the rows for exports, the fault
// includes its closing full stop.
struct BadOpenCase {
    const char* name;
    const char* file; // made in the folder first unless empty
    const char* content;
    const char* fault;
    int size = -1; // of content, where it holds zero bytes
};

// A whole line file, good in itself.
#define VALID_LINE                                                                                 \
    R"({"format": "kvarnelis-line", "version": 1, "supply_voltage_V": 220, "receivers": 1,)"       \
    R"( "double_length": true, "deviation_percent": 5, "elements": []})"

class BadFileAtTheWindow : public LineFiles, public ::testing::WithParamInterface<BadOpenCase> {};

// Takes a copy of the record and both panes of a calculated line, tries the bad file, and expects
// one message with all of it unchanged. Calculating first matters: an opening that failed halfway
// could otherwise drop the results unnoticed.
TEST_P(BadFileAtTheWindow, IsRefusedWithAMessageAndTheLineStays) {
    const BadOpenCase& bad = GetParam();
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();
    const LineRecord before = RecordOf(State());
    const QString elements = PaneText("MemoListofElement");
    const QString answer = PaneText("MemoListofAnswer");

    const QString path = Path(bad.file);
    if (bad.content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // With no size given the content ends at its first zero byte, as C strings do. Rows with
        // zero bytes inside must give their size, or the part after the first one would never
        // reach the file.
        file.write(bad.content, bad.size < 0 ? qstrlen(bad.content) : bad.size);
    } else {
        ASSERT_TRUE(QDir(folder.path()).mkdir(bad.file));
    }
    EXPECT_FALSE(window->OpenLineFile(path));
    EXPECT_EQ(messages.take(), QStringList{"Не удалось открыть «" + QDir::toNativeSeparators(path) +
                                           "»: " + bad.fault});
    EXPECT_EQ(RecordOf(State()), before);
    EXPECT_TRUE(ResultsCurrent(State())) << "nothing half-loaded";
    EXPECT_EQ(PaneText("MemoListofElement"), elements);
    EXPECT_EQ(PaneText("MemoListofAnswer"), answer);
    EXPECT_EQ(window->windowTitle(), Unsaved);
}

// The Binary literal is split after "\x7f" because E is a hex digit and would be read into the
// escape; its size is 1 + 3 + 3 + 9 = 16 bytes. In ZeroByteAfterAGoodLine, sizeof counts past the
// inner zero and the 1 taken off is the literal's own terminator. This works because VALID_LINE
// expands to string literals, which the compiler joins with the next one.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileAtTheWindow,
    ::testing::Values(
        BadOpenCase{.name = "BadValue",
                    .file = "bad.kvl",
                    .content = R"({"format": "kvarnelis-line", "version": 1,
                                      "supply_voltage_V": 0})",
                    .fault = "поле «supply_voltage_V» равно 0, а напряжение сети бывает целым от 1 "
                             "до 1000 В."},
        BadOpenCase{.name = "Empty", .file = "empty.kvl", .content = "", .fault = "файл пуст."},
        BadOpenCase{.name = "Binary",
                    .file = "binary.kvl",
                    .content = "\x7f"
                               "ELF\2\1\1\0\0\0\0\0\0\0\0\0",
                    .fault = "это не файл линии: в нём есть нулевой байт, а файл линии — текст.",
                    .size = 16},
        BadOpenCase{.name = "ZeroByteAfterAGoodLine",
                    .file = "zero.kvl",
                    .content = VALID_LINE "\0garbage",
                    .fault = "это не файл линии: в нём есть нулевой байт, а файл линии — текст.",
                    .size = sizeof(VALID_LINE "\0garbage") - 1},
        BadOpenCase{.name = "GarbageAfterAGoodLine",
                    .file = "garbage.kvl",
                    .content = VALID_LINE "garbage",
                    .fault = "это не файл линии: текст не читается как JSON (ошибка в строке 1)."},
        BadOpenCase{.name = "Folder",
                    .file = "folder.kvl",
                    .content = nullptr,
                    .fault = "это папка, а не файл."},
        // A reason that ends in a full stop of its own gets no second one.
        BadOpenCase{.name = "ACrossSectionOffTheList",
                    .file = "gauge.kvl",
                    .content = R"({"format": "kvarnelis-line", "version": 1,
                                      "supply_voltage_V": 220, "receivers": 1,
                                      "double_length": true, "deviation_percent": 5,
                                      "elements": [{"power_VA": 100, "rated_voltage_V": 220,
                                      "length_m": 1, "cross_section_mm2": 3,
                                      "material": "copper"}]})",
                    .fault = "у элемента №1 поле «cross_section_mm2» равно 3, а сечение провода "
                             "выбирается из списка: 0.1, 0.22, 0.35, 0.4, 0.5, 0.75, 1, 1.5, 2.5, "
                             "4, 6, 10, 16, 25, 35, 50 мм.кв."}),
    ::testing::PrintToStringParamName());

TEST_F(LineFiles, OpeningAFileThatIsNotThereSaysSo) {
    EXPECT_FALSE(window->OpenLineFile(Path("missing.kvl")));
    EXPECT_EQ(messages.take(),
              QStringList{"Не удалось открыть «" + QDir::toNativeSeparators(Path("missing.kvl")) +
                          "»: такого файла нет."});
    EXPECT_EQ(Spin("SpinEditVoltageofLine")->value(), 220) << "the defaults stay";
}

TEST_F(LineFiles, SavingIntoAMissingFolderSaysSo) {
    EnterLine(110, false, ThreeElementLine);
    const QString path = Path("no such folder/line.kvl");
    // Calls the window directly, past the file dialog, with a path whose folder does not exist.
    // The folder is not created; the save returns false and names it in the message.
    EXPECT_FALSE(window->SaveLineFile(path));
    EXPECT_EQ(messages.take(),
              QStringList{"Не удалось сохранить «" + QDir::toNativeSeparators(path) +
                          "»: нет папки «" + Path("no such folder") + "»."});
    EXPECT_EQ(window->windowTitle(), Unsaved);
}

TEST_F(LineFiles, AFailedWriteLeavesTheFileThereIntact) {
    const QString path = SavedLine();
    const LineRecord saved = FileLine(path);
    Spin("SpinEditNumberofSink")->setValue(50);
    // Elements 1 to 3 are there from SavedLine, so 47 more fill the line up to 50 and make its
    // file outgrow the limit set below.
    for (int i = 4; i <= 50; ++i)
        Accept({100 + i, 110, 1, Gauge1_5, Copper});

    // A disk that fills up after 2 KiB: the 50-element file needs more.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard one stays as it was, since a process without
    // privileges could not raise it again and the restore would fail.
    const rlimit small{2048, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = window->SaveLineFile(path);
    // The limit holds for the whole process, so it is lifted straight after the save and before
    // any check can print or write. The signal handler goes back last, while no write can meet the
    // small limit any more.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(messages.take(),
              QStringList{"Не удалось сохранить «" + QDir::toNativeSeparators(path) +
                          "»: файл не записался до конца."})
        << "the disk has room: it is the file that may not grow";
    // The earlier three-element line must still be readable in full: a failed save may not touch
    // the file it was meant to replace.
    EXPECT_EQ(FileLine(path), saved);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"line.kvl"})
        << "no half-written file beside it";
    // The 47 new elements exist only in the window, so the failed save must not clear the changed
    // mark.
    EXPECT_TRUE(window->isWindowModified());
}

} // namespace
} // namespace kvarnelis::tests
