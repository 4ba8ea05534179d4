// SPDX-License-Identifier: GPL-3.0-or-later
// The window from the keyboard alone, and what a screen reader hears: the
// commands' keys, the first focus, the Tab chain and the names of its stops.

#include "tests/fixtures/named_cases.h"
#include "tests/support/dialog_answers.h"
#include "tests/ui/base_window.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace kvarnelis::tests {
namespace {

using tests::PrintTo;

// The stops of Tab, each named by the control it belongs to: a spin edit's
// line edit by its spin edit; the material group by its checked button.
const QStringList TabStops{
    "Медь",
    "FloatSpinEditLengthofLine",
    "ComboBoxGauge",
    "CheckBoxLinewithN",
    "SpinEditVoltageofLine",
    "SpinEditNumberofSink",
    "SpinEditPropertyofElement",
    "BitBtnAcceptPropertyofElement",
    "SpinEditPowerofSink",
    "SpinEditVoltageofSink",
    "BitBtnShowPropertyofElement",
    "FloatSpinEditofRandomMaterial",
    "MemoListofElement",
    "MemoListofAnswer",
};

// Puts the window on screen for each test and drives it by keys sent to whichever widget has the
// focus. No test has to set a first focus: the window starts at the checked material, and the
// walks below count on that.
class Keyboard : public BaseWindowTest {
protected:
    // The keys go to QApplication::focusWidget(), which is null until a shown window has been
    // given the focus, so the pending events are run before the test body starts.
    void SetUp() override {
        window->show();
        QApplication::processEvents();
    }
    static QString StopName(QWidget* widget) {
        // Buttons of a radio group are told apart by their text, so a walk shows which button took
        // the focus and not just that the group did.
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            return radio->text();
        // Climbs to the nearest ancestor with a name given by the program. Qt names its own inner
        // widgets with "qt_", such as the line edit inside a spin box, and those are passed over
        // to reach the control itself.
        for (; widget; widget = widget->parentWidget()) {
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
                return widget->objectName();
        }
        // An empty name means there was no focus or no named ancestor; it matches no entry of
        // TabStops, so a lost focus shows up in the comparison.
        return {};
    }
    // The stops Tab (or Shift+Tab) goes through from the focus of the moment.
    QStringList Walk(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        // Only the stops reached are listed, not the one the walk starts from. From "Медь", 14
        // presses give "FloatSpinEditLengthofLine" first and "Медь" last.
        QStringList stops;
        for (int i = 0; i < presses; ++i) {
            // The focus widget is asked for again on each round, because the press before has
            // moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            stops.append(StopName(QApplication::focusWidget()));
        }
        return stops;
    }
    // Sends the keys to the focused control rather than to the window, so a command counts as
    // reachable only if that control lets its shortcut through.
    void Press(QKeySequence key) const { QTest::keySequence(QApplication::focusWidget(), key); }

    // Keeps the questions the file and save dialogs ask, so a test can tell by their number that a
    // key reached its command.
    DialogAnswers dialogs;
};

// No focus is set here: the first line checks where the window itself puts it.
TEST_F(Keyboard, StartsAtTheCheckedMaterial) {
    EXPECT_EQ(StopName(QApplication::focusWidget()), "Медь");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(StopName(QApplication::focusWidget()), "Алюминий");
    EXPECT_EQ(Find<toolkit::RadioGroup>("RadioGroupofMaterial")->itemIndex(), 1)
        << "the arrows choose as they move";
    // Down goes on to the third button and Up comes back, so the focus ends on the second one
    // again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(StopName(QApplication::focusWidget()), "Алюминий");
}

TEST_F(Keyboard, TabFollowsTheDesignedOrderBothWays) {
    const QStringList forward = Walk(TabStops.size());
    // The walk leaves out its start, so the expected list is TabStops turned by one: entries 1 to
    // 13, then entry 0.
    EXPECT_EQ(forward, TabStops.mid(1) + TabStops.mid(0, 1)) << "round to the start";

    // Starts from "Медь", where the forward walk ended. Shift+Tab reaches "MemoListofAnswer" first
    // and "Медь" last, so the reversed list equals TabStops with no turning.
    QStringList backward = Walk(TabStops.size(), Qt::ShiftModifier);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, TabStops);
}

TEST_F(Keyboard, TheMaterialGroupIsOneStopAtItsCheckedButton) {
    // Checks the last button, so that the stop has to follow the choice and cannot simply be the
    // first button of the group.
    Find<toolkit::RadioGroup>("RadioGroupofMaterial")->setItemIndex(2);
    // Starts outside the group, so the group is entered by Tab. As many presses as there are stops
    // make one full round and pass it once.
    Find<QWidget>("FloatSpinEditofRandomMaterial")->setFocus();
    const QStringList stops = Walk(TabStops.size());
    EXPECT_EQ(stops.count("другой"), 1);
    EXPECT_FALSE(stops.contains("Медь"));
    EXPECT_FALSE(stops.contains("Алюминий"));
}

TEST_F(Keyboard, ReachesEveryToolbarCommandWhereverTheFocusIs) {
    EnterLine(110, false, ThreeElementLine);
    // Drops whatever messages entering the line left behind, so the next comparison sees only what
    // F9 brings.
    messages.take();
    // The focus is moved to a spin edit, a text pane and a drop-down list in turn, since each
    // handles keys in its own way and could swallow a shortcut.
    Find<QWidget>("SpinEditPowerofSink")->setFocus();
    Press(Qt::Key_F9);
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
    EXPECT_TRUE(ResultsCurrent(State()));

    Find<QWidget>("MemoListofAnswer")->setFocus();
    Press(Qt::Key_F8);
    // Only the number of messages is checked here, not the wording of the report.
    EXPECT_EQ(messages.take().size(), 1) << "the check report";

    Find<QWidget>("ComboBoxGauge")->setFocus();
    // This local hides the fixture's member of the same name for the rest of the test, so the
    // count below is read from this one.
    DialogAnswers dialogs;
    Press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(dialogs.saveQuestions.size(), 0) << "the reset can be undone, so it asks nothing";
    EXPECT_FALSE(State().DataEntered) << "reset";
    // With the data gone, F5 has nothing to list and answers with a message, which confirms the
    // reset a second time.
    Press(Qt::Key_F5);
    EXPECT_EQ(messages.take(), QStringList{"Данные не введены"});
}

TEST_F(Keyboard, ReachesTheMenuCommandsByTheirKeys) {
    Press(Qt::Key_F1);
    // Stops the test if there is no message, because first() must not be called on an empty list.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.take().first().startsWith("  Программа предназначена"));
    Press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(dialogs.fileQuestions.size(), 1u);
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // The questions are not taken out between the two keys, so the count runs on from 1 to 2.
    EXPECT_EQ(dialogs.fileQuestions.size(), 2u);
    // Comes last because it closes the window, and the keys before it need the window open.
    Press(Qt::CTRL | Qt::Key_Q);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Keyboard, KeysDoNothingWhileAMessageBoxIsOpen) {
    // Gives the reset something to lose; without entered data the check of DataEntered at the end
    // could not hold.
    EnterLine(110, false, ThreeElementLine);
    messages.take();
    // The real modal box, for once, with keys pressed while it is open.
    toolkit::MessageHandler capture = toolkit::SetMessageHandler({});
    // Set from inside the timer's callback and checked at the end, so the test cannot pass when no
    // box ever opened.
    bool boxSeen = false;
    // Must be queued before Trigger, which does not return while the box is open. The timer then
    // fires in the box's own event loop, with the box as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        boxSeen = box != nullptr;
        if (!box)
            return;
        // The same two keys work in the window when no box is open: Ctrl+N resets and F5 writes
        // the listing.
        QTest::keySequence(box, Qt::CTRL | Qt::Key_N);
        QTest::keySequence(box, Qt::Key_F5);
        // Closes the box so that Trigger returns; without it the test would wait for ever.
        box->accept();
    });
    Trigger("Menu22");
    // Puts back the handler that was set aside above, so that messages are captured again from
    // here on.
    toolkit::SetMessageHandler(std::move(capture));
    EXPECT_TRUE(boxSeen);
    EXPECT_TRUE(State().DataEntered) << "no reset behind the box";
    // The pane still shows its opening text, which a listing by F5 would have replaced.
    EXPECT_EQ(PaneText("MemoListofElement"), "Здесь будут отображены введенные данные")
        << "no listing behind the box";
}

TEST_F(Keyboard, EveryStopHasANameOfItsOwnForAScreenReader) {
    QStringList names;
    // Reads the name first and presses Tab after, so the round starts with "Медь" and each of the
    // 14 stops is read once, in the order of TabStops.
    for (int i = 0; i < TabStops.size(); ++i) {
        QAccessibleInterface* stop =
            QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        // Leaves the test at once, since the next line uses the pointer.
        ASSERT_NE(stop, nullptr);
        const QString name = stop->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << StopName(QApplication::focusWidget()).toStdString();
        names.append(name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // On Linux Qt names a drop-down list by its item and tells its label
    // through the labelled-by relation, which screen readers there read out.
    EXPECT_EQ(names,
              (QStringList{"Медь", "Длина провода, м", "1,5", "Учитывать двойную длину провода",
                           "Напряжение сети, В", "Кол-во приёмников", "Элемент №", "Применить",
                           "Мощность приемника, ВА", "Напряжение приемника, В", "Показать",
                           "удельное сопротивление в Ом*мм.кв/м", "Введённые данные",
                           "Результат расчёта"}));
    // Removes repeats, so the count stays at 14 only if all the names differ.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), TabStops.size()) << "no two stops sound alike";

    // The list's own name was just its chosen item, "1,5", so what the number means has to come
    // from the label tied to it.
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(Find<QWidget>("ComboBoxGauge"));
    ASSERT_NE(list, nullptr);
    QStringList labels;
    // Each relation pairs another element with its kind. The filter leaves only labels, and
    // exactly one is expected.
    for (const auto& [other, relation] : list->relations(QAccessible::Label))
        labels.append(other->text(QAccessible::Name));
    EXPECT_EQ(labels, QStringList{"Сечение провода, мм.кв."});
}

TEST_F(Keyboard, ToolbarButtonsAreNamedByTheirHintsAndTellTheirKeys) {
    // Each button with the key its description must tell; the Ctrl+N row, for example, expects
    // "Быстрая клавиша: Ctrl+N".
    const std::pair<const char*, const char*> buttons[] = {
        {"ToolButtonStart", "F9"},
        {"ToolButtonShowListofElements", "F5"},
        {"ToolButtonCheckedScheme", "F8"},
        {"ToolButtonResetState", "Ctrl+N"},
    };
    for (const auto& [name, key] : buttons) {
        auto* button = Find<QToolButton>(name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        // The toolbar shows pictures without text, so the hint is the only wording the name can be
        // held against.
        EXPECT_EQ(face->text(QAccessible::Name), button->toolTip());
        EXPECT_EQ(face->text(QAccessible::Description), QString("Быстрая клавиша: ") + key);
    }
}

// One row of the Enter test: where the focus is, what is held down with Enter, and whether the
// press must reach the Apply button.
struct EnterCase {
    const char* name;
    const char* control; // focused; the material group by its checked button
    // Enter is pressed with these keys held; Qt::NoModifier stands for Enter alone.
    Qt::KeyboardModifiers held;
    bool accepts;
};

// Joins the shown window of Keyboard with one EnterCase per test.
class EnterKey : public Keyboard, public ::testing::WithParamInterface<EnterCase> {};

// Enter stores the element only from the element's own fields: elsewhere it
// would store the editor's values as an element nobody entered.
TEST_P(EnterKey, PressesApplyOnlyInTheElementsOwnFields) {
    const EnterCase& row = GetParam();
    Spin("SpinEditNumberofSink")->setValue(3);
    int accepted = 0;
    // Counts clicks of the Apply button itself, so a press that stores nothing new is still seen.
    QObject::connect(Find<QPushButton>("BitBtnAcceptPropertyofElement"), &QPushButton::clicked,
                     [&] { ++accepted; });
    QWidget* control = Find<QWidget>(row.control);
    // The group is a container of buttons, so the focus goes to the checked one, found by the
    // group's index.
    if (auto* group = qobject_cast<toolkit::RadioGroup*>(control))
        control = group->itemButtons().at(group->itemIndex());
    control->setFocus();
    // Some controls hand their focus on to an inner widget, their focus proxy. The check stops the
    // test if the focus went elsewhere, because the keys would then try the wrong control.
    ASSERT_EQ(QApplication::focusWidget(), control->focusProxy() ? control->focusProxy() : control);
    // Return on the main keys and Enter on the number pad are different keys in Qt, and both must
    // behave alike. Two presses therefore give 2 clicks or none.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(QApplication::focusWidget(), key, row.held);
    EXPECT_EQ(accepted, row.accepts ? 2 : 0);
    // The stored state must agree with the clicks: where Enter is refused, element 1 stays not
    // entered.
    EXPECT_EQ(State().EnteredElement[1], row.accepts);
    // Neither an accepted nor a refused Enter may bring up a message.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

// Seven controls accept a plain Enter and five refuse it. The last three rows go back to the power
// field, which accepts Enter alone, so only the held key can make the difference. The printed rows
// become test names, which GoogleTest wants unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, EnterKey,
                         ::testing::Values(EnterCase{.name = "ElementNumber",
                                                     .control = "SpinEditPropertyofElement",
                                                     .held = Qt::NoModifier,
                                                     .accepts = true},
                                           EnterCase{.name = "Power",
                                                     .control = "SpinEditPowerofSink",
                                                     .held = Qt::NoModifier,
                                                     .accepts = true},
                                           EnterCase{.name = "RatedVoltage",
                                                     .control = "SpinEditVoltageofSink",
                                                     .held = Qt::NoModifier,
                                                     .accepts = true},
                                           EnterCase{.name = "Length",
                                                     .control = "FloatSpinEditLengthofLine",
                                                     .held = Qt::NoModifier,
                                                     .accepts = true},
                                           EnterCase{.name = "CrossSection",
                                                     .control = "ComboBoxGauge",
                                                     .held = Qt::NoModifier,
                                                     .accepts = true},
                                           EnterCase{.name = "Material",
                                                     .control = "RadioGroupofMaterial",
                                                     .held = Qt::NoModifier,
                                                     .accepts = true},
                                           EnterCase{.name = "Resistivity",
                                                     .control = "FloatSpinEditofRandomMaterial",
                                                     .held = Qt::NoModifier,
                                                     .accepts = true},
                                           EnterCase{.name = "SupplyVoltage",
                                                     .control = "SpinEditVoltageofLine",
                                                     .held = Qt::NoModifier,
                                                     .accepts = false},
                                           EnterCase{.name = "Receivers",
                                                     .control = "SpinEditNumberofSink",
                                                     .held = Qt::NoModifier,
                                                     .accepts = false},
                                           EnterCase{.name = "DoubleLength",
                                                     .control = "CheckBoxLinewithN",
                                                     .held = Qt::NoModifier,
                                                     .accepts = false},
                                           EnterCase{.name = "InputListing",
                                                     .control = "MemoListofElement",
                                                     .held = Qt::NoModifier,
                                                     .accepts = false},
                                           EnterCase{.name = "ResultListing",
                                                     .control = "MemoListofAnswer",
                                                     .held = Qt::NoModifier,
                                                     .accepts = false},
                                           EnterCase{.name = "WithControl",
                                                     .control = "SpinEditPowerofSink",
                                                     .held = Qt::ControlModifier,
                                                     .accepts = false},
                                           EnterCase{.name = "WithAlt",
                                                     .control = "SpinEditPowerofSink",
                                                     .held = Qt::AltModifier,
                                                     .accepts = false},
                                           EnterCase{.name = "WithShift",
                                                     .control = "SpinEditPowerofSink",
                                                     .held = Qt::ShiftModifier,
                                                     .accepts = false}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis::tests
