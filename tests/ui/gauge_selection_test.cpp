// SPDX-License-Identifier: GPL-3.0-or-later
// "Подбор сечений" at the window: when it opens, what its table and
// summary say, and what applying the proposal does to the line.

#include "proposal/proposal_text.h"
#include "tests/support/locale_guard.h"
#include "tests/ui/base_window.h"
#include "toolkit/modal_dialog.h"
#include "ui/gauge_proposal_model.h"
#include "ui/gauge_selection_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace kvarnelis::tests {
namespace {

// 8 aluminium loads of 600 VA, 20 m apart, on 2,5 mm² at 220 V: too thin.
const std::vector<TypedElement> Feeder(8, {600, 220, 20, Gauge2_5, Aluminium});

// Lets a test play the user in the selection dialog. A test sets `work` and then triggers the menu
// command; the runner installed here passes the dialog to `work` and gives back its result as the
// dialog's own. `opened` tells a command that was refused from one that reached the dialog.
class Selection : public BaseWindowTest {
protected:
    // The lambda reads `work` when a dialog runs, not now, so a test can assign it later. With no
    // work set the dialog counts as rejected, since calling an empty std::function would throw.
    Selection()
        : previous_(toolkit::SetModalRunner([this](QDialog& dialog) {
            ++opened;
            return work ? work(dialog) : static_cast<int>(QDialog::Rejected);
        })) {}
    // The installed runner holds `this`, so it has to be replaced before the fixture's members are
    // gone.
    ~Selection() override { toolkit::SetModalRunner(std::move(previous_)); }

    // Gives a column's texts from top to bottom as the table displays them, with the locale's
    // separator. The items at both ends are thus the sections nearest to and farthest from the
    // supply.
    static QStringList Column(QDialog& dialog, int column) {
        const QAbstractItemModel* model =
            dialog.findChild<QTableView*>("GaugeSelectionTable")->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    static QString Summary(QDialog& dialog) {
        return dialog.findChild<QLabel*>("GaugeSelectionSummary")->text();
    }
    static QPushButton* Apply(QDialog& dialog) {
        return dialog.findChild<QPushButton*>("SelectApply");
    }
    // Lets the search under way end and its proposal show.
    static void Settle(QDialog& dialog) {
        // The cast is unchecked: pass in only the dialog that the selection command opens.
        auto& selection = static_cast<ui::GaugeSelectionDialog&>(dialog);
        // With no search under way no signal would come, and the loop below would never end.
        if (!selection.searching())
            return;
        QEventLoop loop;
        // Connected before the loop starts, as the signal is what ends it. Call this after every
        // change of an option and before reading the table or the summary, which otherwise do not
        // yet show the new proposal.
        QObject::connect(&selection, &ui::GaugeSelectionDialog::proposalShown, &loop,
                         &QEventLoop::quit);
        loop.exec();
    }
    // Runs the event loop for a while, as a user waiting would.
    static void Wait(int ms) {
        // A nested loop keeps timers and queued signals going; a plain sleep would hold up the
        // dialog as well.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // The numbers as a Russian user reads them.
    LocaleGuard russian{QLocale(QLocale::Russian, QLocale::Russia)};
    std::function<int(QDialog&)> work; // what the user does in the dialog
    // Counts the dialogs run, so that checks placed inside `work` cannot be skipped unnoticed.
    int opened = 0;

private:
    // Declared after `work` and `opened`, so both exist by the time its initializer installs the
    // runner that uses them.
    toolkit::ModalRunner previous_;
};

TEST_F(Selection, NeedsWhatTheCalculationNeeds) {
    Trigger("MenuSelectGauges");
    EXPECT_EQ(messages.take(), QStringList{"Для выполнения расчётов необходимо ввести данные хотя "
                                           "бы для одного элемента"});
    Spin("SpinEditNumberofSink")->setValue(3);
    Accept({600, 220, 20, Gauge2_5, Aluminium});
    Trigger("MenuSelectGauges");
    EXPECT_EQ(messages.take(), QStringList{"Необходимо задать параметры всех приёмников энергии"});
    // Both refusals came before a dialog was run.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Find<QAction>("MenuSelectGauges")->shortcut(), QKeySequence(Qt::Key_F6));
}

TEST_F(Selection, ShowsEachSectionAndWhatDecidedIt) {
    EnterLine(220, true, Feeder);
    // Runs inside the Trigger call further down, so capturing locals by reference is sound.
    work = [&](QDialog& dialog) {
        Settle(dialog);
        EXPECT_EQ(dialog.objectName(), "GaugeSelectionDialog");
        EXPECT_EQ(dialog.windowTitle(), "Подбор сечений");
        const QAbstractItemModel* model =
            dialog.findChild<QTableView*>("GaugeSelectionTable")->model();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        // The titles are the proposal's, pinned there; here the wiring, and one.
        QStringList expected;
        for (int c = 0; c < ProposalColumnCount; ++c)
            expected << ProposalTitle(static_cast<ProposalColumn>(c));
        EXPECT_EQ(headers, expected);
        // value() gives an empty string when the list is empty, where an index would be out of
        // range.
        EXPECT_EQ(headers.value(0), "Участок");
        EXPECT_EQ(Column(dialog, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        EXPECT_EQ(Column(dialog, 1), QStringList(8, "Алюминий"));
        EXPECT_EQ(Column(dialog, 2), QStringList(8, "20,0")) << "the locale's separator";
        EXPECT_EQ(Column(dialog, 3), QStringList(8, "2,5"));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("SelectPerSection")->isChecked());
        const QStringList tapered = Column(dialog, 4);
        EXPECT_NE(tapered.first(), tapered.last()) << "thicker near the supply";

        // A new option starts a new search, so the table is read only after the dialog settles
        // again.
        dialog.findChild<QRadioButton*>("SelectUniform")->click();
        Settle(dialog);
        EXPECT_EQ(Column(dialog, 4), QStringList(8, "10,0"));
        EXPECT_EQ(Column(dialog, 7), QStringList(8, "напряжение"));
        // 220 V less the 5 % allowed is 209.00 V, and 209.77 V at the last load leaves 0.77 V to
        // spare.
        EXPECT_TRUE(Summary(dialog).startsWith("Наименьшее напряжение — 209,77 В на приёмнике №8, "
                                               "допустимо не ниже 209,00 В: запас 0,77 В"))
            << Summary(dialog).toStdString();
        // Eight sections of 20 m make 160 m, counted twice as 320 m. At 2.5 mm² that is 0.0008 m³
        // of aluminium, or 2.16 kg at 2700 kg/m³. A 10 mm² wire has four times the section and
        // weighs 8.64 kg.
        EXPECT_TRUE(Summary(dialog).contains("Провод сейчас: алюминий 2,16 кг; по предложению: "
                                             "алюминий 8,64 кг."))
            << Summary(dialog).toStdString();

        // Below 1,5 mm² the check does not judge the heat.
        dialog.findChild<QComboBox*>("SelectSmallestGauge")->setCurrentIndex(0);
        Settle(dialog);
        dialog.findChild<QRadioButton*>("SelectPerSection")->click();
        // No event loop runs between the click and this check, so the new search cannot have
        // reported yet. Applying now would use a proposal made for the old option.
        EXPECT_FALSE(Apply(dialog)->isEnabled()) << "not while the search is under way";
        Settle(dialog);
        EXPECT_TRUE(Apply(dialog)->isEnabled());
        return static_cast<int>(QDialog::Rejected);
    };
    // A copy, not a reference, or the comparison after the dialog would set the state against
    // itself.
    const LineState before = State();
    Trigger("MenuSelectGauges");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(State().Elements, before.Elements) << "Отмена changes nothing";
    // A rejected dialog must not leave a step behind either.
    EXPECT_FALSE(Find<QAction>("MenuUndo")->text().contains("подбор"));
}

TEST_F(Selection, TheOptionsStartAsABuildableLineAndEachProposesAgain) {
    EnterLine(220, true, Feeder);
    work = [&](QDialog& dialog) {
        Settle(dialog);
        auto* tapered = dialog.findChild<QCheckBox*>("SelectTapered");
        EXPECT_TRUE(tapered->isChecked()) << "a line that can be built, by default";
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("SelectRatedCurrent")->isEnabled())
            << "no device, no rated current to choose";
        EXPECT_EQ(dialog.findChild<QComboBox*>("SelectMaxSizes")->currentText(), "без ограничения");
        auto* margin = dialog.findChild<QDoubleSpinBox*>("SelectMargin");
        EXPECT_EQ(margin->value(), 0);
        QStringList sizes = Column(dialog, 4);
        for (int i = 1; i < sizes.size(); ++i)
            EXPECT_GE(sizes[i - 1].replace(',', '.').toDouble(),
                      sizes[i].replace(',', '.').toDouble())
                << "never thicker towards the end";
        // The closing sentence claims a proven minimum, so the search must have run to its end and
        // not stopped at a good guess.
        EXPECT_TRUE(Summary(dialog).endsWith(
            "Меньше проводника при этих условиях не бывает: это доказано."));

        dialog.findChild<QComboBox*>("SelectMaxSizes")->setCurrentIndex(1); // 2
        Settle(dialog);
        QStringList two = Column(dialog, 4);
        // What is left are the different sizes. The limit is an upper bound, so a single size
        // would be right too.
        two.removeDuplicates();
        EXPECT_LE(two.size(), 2);
        // 1.5 % of 220 V is 3.30 V, which lifts the limit from 209.00 V to 212.30 V.
        margin->setValue(1.5);
        Settle(dialog);
        EXPECT_TRUE(Summary(dialog).contains("допустимо не ниже 212,30 В")) << "209 + 1,5 % of 220";
        EXPECT_TRUE(Summary(dialog).contains(
            "Допустимое напряжение поднято на запас 1,5 % напряжения сети."));
        return static_cast<int>(QDialog::Rejected);
    };
    Trigger("MenuSelectGauges");
    EXPECT_EQ(opened, 1);
}

TEST_F(Selection, AppliesAsOneStepAndTheCheckThenFindsNothing) {
    EnterLine(220, true, Feeder);
    // Clears what the entry may have left, so that the list compared below holds only what
    // applying the proposal brings.
    messages.take();
    std::vector<int> proposed;
    work = [&](QDialog& dialog) {
        Settle(dialog);
        const auto* model = static_cast<const ui::GaugeProposalModel*>(
            dialog.findChild<QTableView*>("GaugeSelectionTable")->model());
        // The indexes are copied out while the dialog is open; the checks that need them run after
        // the command has returned.
        for (const SectionChoice& section : model->proposal().sections)
            proposed.push_back(section.gaugeIndex);
        Apply(dialog)->click();
        // The click sets the dialog's result, and handing that back lets the command go on as it
        // does after a user's click.
        return dialog.result();
    };
    Trigger("MenuSelectGauges");
    // Stops here if the proposal is not complete, since the loop below reads all eight entries.
    ASSERT_EQ(proposed.size(), 8u);
    // The state numbers elements from 1 and the proposal from 0. Each entry is a position in
    // GaugeList, not a cross-section.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(State().GaugeofLine(i), GaugeList[proposed[i - 1]].value) << i;
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"}) << "calculated as F9 does";
    EXPECT_TRUE(ResultsCurrent(State()));
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 8);
    // The editor still shows element 8 and has to show its new cross-section; with the old one on
    // display, the next Accept would put 2.5 mm² back.
    EXPECT_EQ(Find<QComboBox>("ComboBoxGauge")->currentIndex(), proposed[7]);
    // The check must agree with the proposal: a line that was just sized for it has nothing left
    // to report.
    Click("ToolButtonCheckedScheme");
    EXPECT_EQ(messages.take(), QStringList{"Проблем на участках линии не обнаружено"});

    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: подбор сечений");
    // One undo gives back all eight sections. The results belonged to the new sizes, so they are
    // not current afterwards.
    Trigger("MenuUndo");
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(State().GaugeofLine(i), 2.5) << i;
    EXPECT_FALSE(ResultsCurrent(State()));
}

TEST_F(Selection, SaysWhatNothingCanSave) {
    // 20 kW over 1000 m is far too much for any size in the list, so there is nothing to propose
    // or apply.
    EnterLine(220, true, {{20000, 220, 1000, Gauge1_5, Copper}});
    work = [&](QDialog& dialog) {
        Settle(dialog);
        EXPECT_FALSE(Apply(dialog)->isEnabled());
        // The first 70 characters end before the voltage reached, so this pins the wording and not
        // the figure.
        EXPECT_EQ(Summary(dialog).left(70),
                  QString("Подобрать сечения нельзя: даже при 50,0 мм.кв. на всех участках "
                          "напряжение на приёмнике №1 — ")
                      .left(70));
        EXPECT_TRUE(Summary(dialog).contains("ниже допустимых 209,00 В."))
            << Summary(dialog).toStdString();
        // The single row is still there, but with no proposal there is no deciding reason to show.
        EXPECT_EQ(Column(dialog, 7), QStringList{""});
        return static_cast<int>(QDialog::Rejected);
    };
    Trigger("MenuSelectGauges");
    EXPECT_EQ(opened, 1);
}

// 43 loads at 230 V, 15 %, copper and aluminium: the exact search takes
// well over a minute here, so the dialog has to stay live meanwhile.
// 304 V, the wire counted once, 15 %: a line whose sizes the heat of copper
// and aluminium mixed decides, which takes the exact search in any order
// its whole second.
constexpr int SlowSupply = 304;
std::vector<TypedElement> SlowLine() {
    // Holds only what differs from load to load; the loop below gives all of them the same voltage
    // and starting cross-section.
    struct Load {
        int power;
        double length;
        int material;
    };
    const Load loads[] = {{121, 2.4, Copper},     {342, 15.0, Copper},    {284, 18.6, Aluminium},
                          {218, 10.5, Aluminium}, {348, 3.3, Aluminium},  {534, 6.7, Copper},
                          {279, 2.8, Copper},     {204, 5.9, Aluminium},  {491, 18.3, Copper},
                          {573, 12.8, Copper},    {245, 14.5, Aluminium}, {360, 2.5, Copper},
                          {421, 2.0, Copper},     {605, 4.4, Copper},     {618, 13.0, Aluminium},
                          {621, 4.7, Copper},     {350, 9.7, Aluminium},  {430, 18.2, Aluminium},
                          {311, 19.3, Copper},    {179, 2.9, Copper},     {87, 7.8, Copper},
                          {335, 13.9, Copper},    {205, 1.7, Copper},     {518, 2.4, Aluminium},
                          {591, 7.4, Copper},     {205, 15.7, Copper},    {522, 18.9, Copper},
                          {451, 5.8, Copper},     {581, 6.3, Copper},     {432, 5.0, Aluminium},
                          {479, 10.3, Copper},    {391, 2.3, Copper},     {527, 2.7, Copper},
                          {81, 6.8, Aluminium},   {397, 15.0, Copper},    {328, 6.3, Copper},
                          {354, 5.2, Copper},     {357, 16.4, Copper},    {601, 5.7, Copper},
                          {195, 3.6, Copper},     {460, 4.6, Copper},     {158, 15.2, Aluminium},
                          {373, 11.9, Aluminium}, {338, 16.2, Aluminium}, {388, 15.2, Copper},
                          {386, 20.8, Copper},    {245, 8.0, Aluminium},  {325, 3.9, Aluminium},
                          {549, 2.5, Copper}};
    std::vector<TypedElement> line;
    for (const auto& [power, length, material] : loads)
        line.push_back({power, SlowSupply, length, Gauge1_5, material});
    return line;
}

TEST_F(Selection, ALongSearchKeepsTheDialogLiveAndGivesWayToANewOption) {
    EnterLine(SlowSupply, false, SlowLine());
    // The 15 % must be set before the dialog opens. Together with the wire counted once, as the
    // false above says, it makes the search long enough to watch.
    Trigger("Menu313");
    work = [&](QDialog& dialog) {
        auto& selection = static_cast<ui::GaugeSelectionDialog&>(dialog);
        // Tapered, the line is proposed at once; in any order, it is long.
        dialog.findChild<QCheckBox*>("SelectTapered")->click();
        // Long enough for a quick search to be over, yet well short of the second the long one
        // takes, so it must still be running afterwards.
        Wait(400);
        EXPECT_TRUE(selection.searching());
        EXPECT_EQ(Summary(dialog), "Подбираю сечения…");
        // isVisibleTo() asks whether the bar would show along with the dialog. isVisible() would
        // also need the dialog itself to be on the screen.
        EXPECT_TRUE(
            dialog.findChild<QProgressBar*>("GaugeSelectionProgress")->isVisibleTo(&dialog));
        EXPECT_FALSE(Apply(dialog)->isEnabled());

        // One size is found at once, and the long search gives way to it.
        dialog.findChild<QRadioButton*>("SelectUniform")->click();
        Settle(dialog);
        EXPECT_TRUE(Apply(dialog)->isEnabled());
        EXPECT_FALSE(
            dialog.findChild<QProgressBar*>("GaugeSelectionProgress")->isVisibleTo(&dialog));
        EXPECT_TRUE(Summary(dialog).startsWith("Наименьшее напряжение"));

        // Closed in the middle of a search, the dialog leaves nothing behind.
        dialog.findChild<QRadioButton*>("SelectPerSection")->click();
        Wait(50);
        EXPECT_TRUE(selection.searching());
        return static_cast<int>(QDialog::Rejected);
    };
    const LineState before = State();
    Trigger("MenuSelectGauges");
    EXPECT_EQ(opened, 1);
    // Neither the abandoned searches nor the uniform proposal shown in between may have touched
    // the line.
    EXPECT_EQ(State().Elements, before.Elements);
}

} // namespace
} // namespace kvarnelis::tests
