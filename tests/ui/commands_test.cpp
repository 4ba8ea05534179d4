// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar and menu commands at the window.

#include "core/listings.h"
#include "tests/support/dialog_answers.h"
#include "tests/ui/base_window.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace kvarnelis::tests {
namespace {

using Commands = BaseWindowTest;

// The pane holds the core's listing of the line as the window holds it,
// with the user's decimal separator; the listing's texts are the core's.
QString ListingOf(const LineState& line) {
    // The default locale is read at each call, so the expected text follows the locale in force
    // when the pane is compared.
    return QString::fromStdString(LineListing(line, QLocale().decimalPoint().toStdString()));
}

TEST_F(Commands, CalculateTheThreeElementLineAndCheckIt) {
    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonStart");
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
    EXPECT_EQ(PaneText("MemoListofElement"), ListingOf(State()));
    // Both sides of the comparison above come from the same state and would agree on a
    // half-entered line too; this flag rules that out.
    EXPECT_TRUE(State().EnteredElement[3]) << "all three entered";
    EXPECT_EQ(PaneLines("MemoListofAnswer"), (QStringList{
                                                 "Напряжение питающей сети 110В",
                                                 "Количество приёмников энергии - 3",
                                                 "Двойная длина провода не учитывается",
                                                 "Общий ток приблизительно - 5.00А",
                                                 "Напряжение на приёмнике энергии №1 = 55.00В",
                                                 "Напряжение на приёмнике энергии №2 = 27.50В",
                                                 "Напряжение на приёмнике энергии №3 = 25.00В",
                                             }));

    // The check gathers its findings into one message, a line for each in element order, each
    // ending in a newline. The list therefore has one string, not three.
    Click("ToolButtonCheckedScheme");
    EXPECT_EQ(messages.take(),
              QStringList{"Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n"
                          "Падение напряжения на приёмнике энергии №2 превышает норму в 5%\n"
                          "Падение напряжения на приёмнике энергии №3 превышает норму в 5%\n"});
}

TEST_F(Commands, CheckAtTheDeviationChosenAfterTheCalculation) {
    // One load with two separate findings: its voltage loss lies between 5 % and 15 %, and its
    // 20.28 A is too much for 1.5 mm² of copper. Only the first depends on the deviation chosen
    // below.
    EnterLine(22, false, {{500, 22, 10, Gauge1_5, Copper}});
    Click("ToolButtonStart");
    Click("ToolButtonCheckedScheme");
    const QString overheating =
        "Перегрев медного провода на участке №1, ток 20.28А сечение 1.50мм.кв\n";
    EXPECT_EQ(messages.take(),
              (QStringList{"Расчет выполнен",
                           "Падение напряжения на приёмнике энергии №1 превышает норму в 5%\n" +
                               overheating}));

    Trigger("Menu313");
    EXPECT_EQ(State().DeviationofVoltage, 15);
    EXPECT_FALSE(Find<QAction>("Menu311")->isChecked());
    EXPECT_FALSE(Find<QAction>("Menu312")->isChecked());
    EXPECT_TRUE(Find<QAction>("Menu313")->isChecked());
    // The unmarked items are drawn plain, with no empty check box.
    EXPECT_FALSE(Find<QAction>("Menu311")->isCheckable());
    EXPECT_FALSE(Find<QAction>("Menu312")->isCheckable());
    EXPECT_TRUE(Find<QAction>("Menu313")->isCheckable());
    // The deviation is used when judging, not when calculating, so a new one leaves the results
    // current and the next check needs no new calculation.
    EXPECT_TRUE(ResultsCurrent(State()));
    Click("ToolButtonCheckedScheme");
    // At 15 % the voltage line is gone. The overheating stays, as it rests on the current and the
    // cross-section.
    EXPECT_EQ(messages.take(), QStringList{overheating});

    Trigger("Menu312");
    // Triggering a checkable action toggles it, so the second choice would by itself clear the
    // mark; the handler has to set it again.
    Trigger("Menu312"); // choosing the checked item again keeps its mark
    EXPECT_TRUE(Find<QAction>("Menu312")->isChecked());
    EXPECT_FALSE(Find<QAction>("Menu313")->isChecked());
    EXPECT_EQ(State().DeviationofVoltage, 10);
}

TEST_F(Commands, RefuseToCalculateALineNotFullyEntered) {
    Click("ToolButtonStart");
    EXPECT_EQ(messages.take(),
              QStringList{
                  "Для выполнения расчётов необходимо ввести данные хотя бы для одного элемента"});

    // The number of elements is raised first, because accepting moves on only up to that number;
    // at 1 the second Accept would overwrite element 1.
    Spin("SpinEditNumberofSink")->setValue(3);
    Accept({100, 220, 1, Gauge1_5, Copper});
    Accept({100, 220, 1, Gauge1_5, Copper});
    // Two of three elements are entered, which gets a different refusal from the one for an empty
    // line.
    Click("ToolButtonStart");
    EXPECT_EQ(messages.take(), QStringList{"Необходимо задать параметры всех приёмников энергии"});
    // Both panes still hold their starting texts, so a refusal writes to neither.
    EXPECT_EQ(PaneText("MemoListofElement"), "Здесь будут отображены введенные данные");
    EXPECT_EQ(PaneText("MemoListofAnswer"), "Здесь будет выведен результат вычислений");

    // A refused calculation leaves nothing to check.
    Click("ToolButtonCheckedScheme");
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(Commands, CheckSaysNothingBeforeACalculationOrAfterAnAccept) {
    // This click's silence is proved further down, where the first take() finds the calculation's
    // message alone.
    Click("ToolButtonCheckedScheme");
    Accept({100, 220, 1, Gauge1_5, Copper});
    Click("ToolButtonStart");
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
    Click("ToolButtonCheckedScheme");
    EXPECT_EQ(messages.take(), QStringList{"Проблем на участках линии не обнаружено"});
    // The same values are accepted again. Even so the results are no longer current, and the check
    // says nothing.
    Accept({100, 220, 1, Gauge1_5, Copper});
    Click("ToolButtonCheckedScheme");
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(Commands, ShowTheInputListingWithoutACalculation) {
    Click("ToolButtonShowListofElements");
    EXPECT_EQ(messages.take(), QStringList{"Данные не введены"});

    EnterLine(110, false, ThreeElementLine);
    Click("ToolButtonShowListofElements");
    // Reads the list without emptying it; nothing has been added since the take() above.
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(PaneText("MemoListofElement"), ListingOf(State()));
    EXPECT_TRUE(State().EnteredElement[3]) << "all three entered";
    // The answer pane keeps its starting text: listing the input does not calculate.
    EXPECT_EQ(PaneText("MemoListofAnswer"), "Здесь будет выведен результат вычислений");
}

TEST_F(Commands, ResetBringsBackTheStartingWindow) {
    // Every power is different, so a stored value read back later can belong to one element only.
    // The materials and the deviation set below are there for the reset to take back.
    EnterLine(380, false,
              {{101, 380, 5, Gauge2_5, Aluminium},
               {102, 380, 5, Gauge2_5, Aluminium},
               {103, 380, 5, Gauge2_5, Aluminium},
               {104, 380, 5, Gauge2_5, Aluminium},
               {105, 380, 5, Gauge2_5, Other, 0.3}});
    Click("ToolButtonStart");
    Trigger("Menu313");
    messages.take();

    DialogAnswers dialogs;
    Click("ToolButtonResetState");
    EXPECT_EQ(dialogs.saveQuestions, QStringList{}) << "no question: the reset can be undone";
    EXPECT_TRUE(messages.texts.isEmpty());
    ExpectTheStartingWindow();
    // Reset clears the entered flags and leaves the numbers in place, so code that reads an
    // element must go by its flag and not by a nonzero value.
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(State().EnteredElement[i]) << i;
    EXPECT_EQ(State().PowerofSink(3), 103) << "the stored input stays";
    EXPECT_GT(State().CurrentofLine[1], 0) << "the stored results stay";
    EXPECT_FALSE(Find<QAction>("Menu313")->isChecked());

    // Three commands but two messages: showing and listing both refuse because of the cleared
    // flags, while the check stays silent without current results.
    Click("BitBtnShowPropertyofElement");
    Click("ToolButtonShowListofElements");
    Click("ToolButtonCheckedScheme");
    EXPECT_EQ(messages.take(),
              (QStringList{"Для данного элемента параметры не введены", "Данные не введены"}));
}

TEST_F(Commands, ResetBringsBackTheMethodSystemAndProtectionToo) {
    ChooseStandardMethod(true);
    EnterLine(380, true, {{1000, 220, 50, Gauge2_5, Copper}});
    // Makes sure the standard method is in force before the reset; otherwise the rest would prove
    // nothing.
    ASSERT_FALSE(Find<QCheckBox>("CheckBoxLinewithN")->isEnabled());
    Click("ToolButtonResetState");
    ExpectTheStartingWindow();
    EnterLine(220, true, {{1000, 220, 50, Gauge2_5, Copper}});
    Click("ToolButtonStart");
    // The listing opens with three lines about the whole line, and the third tells whether the
    // double length counts.
    EXPECT_EQ(PaneLines("MemoListofElement")[2], "Двойная длина провода учитывается")
        << "listed in the simple method's words";
    // The undos go back past the second entry and through the reset itself, which is a step like
    // the others.
    Trigger("MenuUndo");
    Trigger("MenuUndo");
    Trigger("MenuUndo");
    Trigger("MenuUndo");
    EXPECT_EQ(State().Calculation.method, Method::Standard) << "undo gives the settings back";
}

TEST_F(Commands, InstructionHasItsExactText) {
    Trigger("Menu21");
    ASSERT_EQ(messages.texts.size(), 1);
    const QString text = messages.texts.first();
    // The first piece is a QString because two bare literals cannot be joined with +. Literals
    // with no + between them are merged by the compiler, so a space between words has to stand
    // inside one of the quotes.
    const QString expected =
        QString(
            "  Программа предназначена для расчета падения напряжения на линии электропередач с "
            "подключенными к ней (параллельно) приёмниками электрической энергии. Расчёт "
            "выполненный данной программой не может претендовать на большую точность, но всё же "
            "позволяет достаточно хорошо оценить возможные проблемы при проектировании участка "
            "электрической сети.\r") +
        "  Немного о настройках\r" +
        "  Многие параметры говорят сами за себя, хочется только рассказать о некоторых "
        "нюансах.\"" +
        "Двойная длина\"" +
        " параметр введён для трех-фазных сетей, чтобы не учитывать падение напряжения на нулевом "
        "проводнике. \"" +
        "Напряжение приёмника\"" +
        " это номинальное напряжение, при котором приёмник энергии потребляет \"" +
        "номинальную мощность\"" + ". Если приёмник является \"" + "активным\"" +
        ", то естественно мощность нужно указывать в Вт. Также проверка на перегрев провода не "
        "осуществляется для маленьких сечений(0,1;0,22;0,35)";
    EXPECT_EQ(text, expected);
    // One break follows the introduction and one the heading. The eight quotation marks below
    // enclose four phrases.
    EXPECT_EQ(text.count('\r'), 2);
    EXPECT_EQ(text.count('"'), 8);
    EXPECT_FALSE(text.endsWith('\r') || text.endsWith('\n'));
}

TEST_F(Commands, AboutNamesTheProgramDateAndContact) {
    Trigger("Menu22");
    // first() must not be called on an empty list, so the test stops here if no message came.
    ASSERT_EQ(messages.texts.size(), 1);
    const QStringList lines = messages.texts.first().split('\r');
    // Two carriage returns give three parts. The check also guards the indexes used below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Программа Кварнелис");
    EXPECT_EQ(lines[1], "Разработчики Кварнелис 5 апреля 2013");
    // The contact line is only required to be there; its wording is left open.
    EXPECT_FALSE(lines[2].isEmpty());
}

} // namespace
} // namespace kvarnelis::tests
