// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo at the window: the commands' texts and keys, what a step
// puts back, and the changed mark following the history. The random
// sessions hold every step against the model; these are the cases a user
// names.

#include "tests/support/dialog_answers.h"
#include "tests/ui/base_window.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace kvarnelis::tests {
namespace {

// Drives the main window through its own fields and menu actions, then checks the line's state,
// the menu texts and the window title after each step. Each case enters something, takes steps
// back or repeats them through MenuUndo and MenuRedo, or by key in the last case, and reads the
// result from State() and the widgets. Messages pile up in a shared list, so a case takes the ones
// it expects before it checks that undoing added none. File names for the save dialog are queued
// before the command that asks for one.
class Undo : public BaseWindowTest {
protected:
    QString UndoText() const { return Find<QAction>("MenuUndo")->text(); }
    QString RedoText() const { return Find<QAction>("MenuRedo")->text(); }
    // Goes through the menu's action, so focus plays no part; the keys, where focus decides, have
    // a case of their own at the end.
    void Undo1() const { Trigger("MenuUndo"); }
    void Redo1() const { Trigger("MenuRedo"); }

    DialogAnswers dialogs;
    QTemporaryDir folder;
};

TEST_F(Undo, NamesTheStepAndStandsDisabledWithNothingToTakeBack) {
    EXPECT_EQ(UndoText(), "Отменить");
    EXPECT_EQ(RedoText(), "Повторить");
    EXPECT_FALSE(Find<QAction>("MenuUndo")->isEnabled());
    EXPECT_FALSE(Find<QAction>("MenuRedo")->isEnabled());

    // Three steps are made here: the number of receivers, element 1, element 2. Three undos must
    // therefore empty the history exactly.
    Spin("SpinEditNumberofSink")->setValue(3);
    Accept({100, 220, 1, Gauge1_5, Copper});
    Accept({200, 220, 1, Gauge1_5, Copper});
    EXPECT_EQ(UndoText(), "Отменить: элемент №2");
    Undo1();
    // Undo names the step it would take back next, and redo the one just taken back: with element
    // 2 undone, they read №1 and №2.
    EXPECT_EQ(UndoText(), "Отменить: элемент №1");
    EXPECT_EQ(RedoText(), "Повторить: элемент №2");
    Undo1();
    EXPECT_EQ(UndoText(), "Отменить: количество приёмников");
    Undo1();
    EXPECT_EQ(UndoText(), "Отменить");
    EXPECT_FALSE(Find<QAction>("MenuUndo")->isEnabled());
    EXPECT_TRUE(Find<QAction>("MenuRedo")->isEnabled());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(Undo, TypingInOneFieldIsOneStep) {
    QSpinBox* supply = Spin("SpinEditVoltageofLine");
    // With the text selected, the first key replaces it, so the field passes through 3, 38 and
    // 380, each a valid value that reaches the line.
    supply->selectAll();
    QTest::keyClicks(supply, "380");
    ASSERT_EQ(State().VoltageofLine, 380);
    QTest::keyClick(supply, Qt::Key_Up);
    Undo1();
    EXPECT_EQ(State().VoltageofLine, 220) << "3, 38, 380 and 381 are one step";
    EXPECT_EQ(supply->value(), 220);
    EXPECT_FALSE(Find<QAction>("MenuUndo")->isEnabled());

    // Typed back to where it began: no step is left.
    supply->selectAll();
    // The run goes 2, 22, 220 and ends at the value it began with, so the history must drop the
    // step instead of keeping one that changes nothing.
    QTest::keyClicks(supply, "22");
    QTest::keyClick(supply, Qt::Key_0);
    EXPECT_FALSE(Find<QAction>("MenuUndo")->isEnabled());

    // A command between two runs of typing parts them.
    supply->selectAll();
    QTest::keyClicks(supply, "230");
    // Without this click 230 and 240 would be one run, and a single undo would go back to 220.
    Click("ToolButtonShowListofElements");
    messages.take();
    supply->selectAll();
    QTest::keyClicks(supply, "240");
    Undo1();
    EXPECT_EQ(State().VoltageofLine, 230);
}

TEST_F(Undo, PutsBackTheLineAndTheEditorWithoutWalkingBack) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();
    // A copy, because the steps below change the state and the calculated current is compared
    // later.
    const LineState calculated = State();
    Spin("SpinEditNumberofSink")->setValue(1);
    // Lowering the number of receivers to 1 pulls the element number down with it; undo has to
    // bring back both.
    ASSERT_EQ(Spin("SpinEditPropertyofElement")->value(), 1);
    Click("ToolButtonResetState");
    ASSERT_EQ(dialogs.saveQuestions.size(), 0) << "the reset asks nothing";

    // Steps come back newest first: the reset, the number of receivers, then elements 3, 2 and 1.
    // The calculation is no step, so nothing stands for it between element 3 and the number.
    Undo1(); // the reset
    EXPECT_TRUE(State().DataEntered);
    EXPECT_TRUE(State().EnteredElement[3]);
    EXPECT_EQ(Spin("SpinEditVoltageofLine")->value(), 110);
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxLinewithN")->isChecked());
    Undo1(); // N back to 3
    EXPECT_EQ(Spin("SpinEditNumberofSink")->value(), 3);
    // The maximum has to be back at 3 before the value can be, since a spin box holds its value
    // within its range.
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->maximum(), 3);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 3) << "as it stood";
    EXPECT_FALSE(ResultsCurrent(State())) << "the results are no longer current";
    EXPECT_EQ(State().CurrentofLine, calculated.CurrentofLine) << "but stay";

    Undo1(); // element 3: the editor as it was before "Применить"
    EXPECT_FALSE(State().EnteredElement[3]);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 3);
    // Undoing the acceptance empties the element but leaves the typed numbers in the editor, ready
    // to be accepted again.
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 605);
    EXPECT_EQ(FloatSpin("FloatSpinEditofRandomMaterial")->value(), 0.1);
    Undo1();
    Undo1(); // elements 2 and 1
    EXPECT_FALSE(State().DataEntered);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 1);
    EXPECT_TRUE(messages.texts.isEmpty()) << "no step walks the number back";

    // Replays everything up to the newest step, the reset. That clears DataEntered but leaves the
    // numbers, so element 3 still has its 605.
    while (Find<QAction>("MenuRedo")->isEnabled())
        Redo1();
    EXPECT_FALSE(State().DataEntered) << "the reset again";
    EXPECT_EQ(State().PowerofSink(3), 605);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(Undo, OfADeviationLeavesTheResultsCurrent) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();
    Trigger("Menu313");
    // The deviation goes from 15 back to 5, and the check mark in the menu must move with it from
    // Menu313 to Menu311.
    Undo1();
    EXPECT_EQ(State().DeviationofVoltage, 5);
    EXPECT_TRUE(Find<QAction>("Menu311")->isChecked());
    EXPECT_FALSE(Find<QAction>("Menu313")->isChecked());
    EXPECT_TRUE(ResultsCurrent(State()));
    Redo1();
    EXPECT_EQ(State().DeviationofVoltage, 15);
    EXPECT_TRUE(ResultsCurrent(State()));
    Undo1(); // back to 5%
    // The contrast: undoing an element does change what was calculated, so the results stop being
    // current.
    Undo1(); // element 3
    EXPECT_FALSE(ResultsCurrent(State()));
}

TEST_F(Undo, TheChangedMarkFollowsTheHistory) {
    EnterLine(110, false, ThreeElementLine);
    const QString path = folder.filePath("line.kvl");
    // Queued first, because the dialog is answered while the command is still running.
    dialogs.paths.push_back(path);
    Trigger("MenuSaveFileAs");
    ASSERT_FALSE(window->isWindowModified());
    Spin("SpinEditVoltageofLine")->setValue(230);
    EXPECT_TRUE(window->isWindowModified());
    Undo1();
    EXPECT_FALSE(window->isWindowModified()) << "back at the saved line";
    // The saved line is one point in the history, and the mark shows on either side of it: after a
    // newer change, and also after undoing past the saving.
    Undo1(); // element 3, from before the saving
    EXPECT_TRUE(window->isWindowModified());
    Redo1();
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(Undo, OfAnOpeningGivesBackTheLineAndItsFile) {
    EnterLine(110, false, ThreeElementLine);
    const QString first = folder.filePath("first.kvl");
    const QString second = folder.filePath("second.kvl");
    ASSERT_TRUE(window->SaveLineFile(first));
    // The two files must differ, 110 in the first and 230 in the second, so that the voltage tells
    // which line came back.
    Spin("SpinEditVoltageofLine")->setValue(230);
    ASSERT_TRUE(window->SaveLineFile(second));

    ASSERT_TRUE(window->OpenLineFile(first));
    EXPECT_EQ(UndoText(), "Отменить: открытие «first.kvl»");
    Undo1();
    EXPECT_EQ(State().VoltageofLine, 230);
    EXPECT_EQ(window->lineFilePath(), QFileInfo(second).absoluteFilePath())
        << "saving now goes to the file the line came from";
    EXPECT_FALSE(window->isWindowModified());
    Redo1();
    EXPECT_EQ(State().VoltageofLine, 110);
    // The "[*]" is Qt's placeholder for the changed mark; windowTitle() returns it as it was set,
    // whether or not the mark shows.
    EXPECT_EQ(window->windowTitle(), "first.kvl[*] — Кварнелис");
}

TEST_F(Undo, AndRedoKeepToTheFileTheLineWasSavedAsLast) {
    EnterLine(110, false, ThreeElementLine);
    const QString a = folder.filePath("A.kvl");
    const QString b = folder.filePath("B.kvl");
    ASSERT_TRUE(window->SaveLineFile(a));
    // Opening A puts a step in the history that carries A's path, which redo could wrongly bring
    // back after the line is saved as B.
    ASSERT_TRUE(window->OpenLineFile(a));
    Spin("SpinEditVoltageofLine")->setValue(230);
    dialogs.paths.push_back(b);
    Trigger("MenuSaveFileAs");
    ASSERT_EQ(window->windowTitle(), "B.kvl[*] — Кварнелис");
    // A's bytes before any undoing, with the voltage of 110, to compare with at the end.
    const QByteArray held = [&] {
        QFile file(a);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    Undo1(); // the supply
    Undo1(); // the opening of A
    Redo1();
    Redo1();
    EXPECT_EQ(window->windowTitle(), "B.kvl[*] — Кварнелис") << "not A again";
    EXPECT_FALSE(window->isWindowModified()) << "the line as B holds it";
    // A new value makes the saving tell: had the path slipped back to A, its 110 would now be
    // overwritten by 240.
    Spin("SpinEditVoltageofLine")->setValue(240);
    Trigger("MenuSaveFile");
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), held) << "Ctrl+S wrote B, and A is as it was";
    EXPECT_EQ(window->lineFilePath(), QFileInfo(b).absoluteFilePath());
}

TEST_F(Undo, TheKeysUndoAFieldsOwnTypingFirstAndThenTheLine) {
    window->show();
    // Qt gives a field the keyboard focus only in an active window, and the focus decides who gets
    // Ctrl+Z.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QSpinBox* supply = Spin("SpinEditVoltageofLine");
    supply->setFocus();
    supply->selectAll();
    QTest::keyClicks(supply, "380");
    // Accepts element 1 as a step of the line, newer than the typing of the supply.
    Click("BitBtnAcceptPropertyofElement");
    QSpinBox* power = Spin("SpinEditPowerofSink");
    const QString shown = power->text();
    power->setFocus();
    power->selectAll();
    QTest::keyClicks(power, "5");

    // The field's typing is its own to undo, and the element stays.
    QTest::keyClick(power, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(power->text(), shown);
    EXPECT_TRUE(State().EnteredElement[1]);
    // With nothing of its own left, the key undoes the line's step.
    QTest::keyClick(power, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(State().EnteredElement[1]) << "the element accepted is taken back";
    // Redo the same way: the field's own first, then the line's.
    QTest::keyClick(power, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(power->text(), "5");
    EXPECT_FALSE(State().EnteredElement[1]);
    // Ctrl+Y has used up the field's own redo, so this second redo key reaches the line and
    // element 1 returns.
    QTest::keyClick(power, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(State().EnteredElement[1]);

    // In a field of the line's own, undoing its typing changes the line.
    supply->setFocus();
    // The element is the newer step, yet it stays: the field takes back its own 380 first, and the
    // line follows to 220.
    QTest::keyClick(supply, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(supply->text(), "220");
    EXPECT_EQ(State().VoltageofLine, 220);
    EXPECT_TRUE(State().EnteredElement[1]);
}

} // namespace
} // namespace kvarnelis::tests
