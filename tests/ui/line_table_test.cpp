// SPDX-License-Identifier: GPL-3.0-or-later
// "Таблица линии" at the window: what it shows, its edits against the same
// change made in the editor, paste and copy, the row commands, and the
// table as a CSV file.

#include "core/line_steps.h"
#include "core/number_text.h"
#include "core/start_values.h"
#include "linetable/table_columns.h"
#include "tests/fixtures/line_inputs.h"
#include "tests/fixtures/named_cases.h"
#include "tests/support/dialog_answers.h"
#include "tests/ui/base_window.h"
#include "toolkit/file_dialog.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/radio_group.h"
#include "ui/line_table_model.h"
#include "ui/line_table_window.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace kvarnelis::tests {
namespace {

using tests::PrintTo;

// Drives the main window and the table window through their named widgets and menu actions, then
// reads the outcome back from State(), the table's model, the undo label and the messages shown.
// The LineTable fixture reopens the table on demand and turns one-based element numbers and
// TableColumn values into model indexes, so that tests do not depend on the column order. Most
// tests enter a line first, act through a cell, a command or a file, and then check the resulting
// state. Messages pile up until messages.take() empties them, so a test drops the calculation's
// messages before it checks for its own.
const std::vector<TypedElement> Abc{
    {100, 220, 10, Gauge1_5, Copper},
    {200, 220, 20, Gauge2_5, Aluminium},
    {300, 220, 30, Gauge1_0, Other, 0.05},
};

// Element numbers k are one-based here, as in State(), while model rows are zero-based; the
// helpers subtract one. Tests that call model->index directly must do so themselves: element 3 is
// row 2.
class LineTable : public BaseWindowTest {
protected:
    // Triggers the menu action at every call, and View, Cell, Command and At all come through
    // here. Tests keep view and field pointers across such calls, so opening again has to bring up
    // the same window and not a new one. EXPECT is used because a gtest ASSERT cannot leave a
    // function that returns a value.
    ui::LineTableWindow* Open() {
        Trigger("MenuLineTable");
        auto* table = window->findChild<ui::LineTableWindow*>("LineTableWindow");
        EXPECT_NE(table, nullptr);
        return table;
    }
    QTableView* View() { return Open()->findChild<QTableView*>("LineTableView"); }
    // Where the table shows column, as the line's method has it.
    int Section(TableColumn column) {
        // Asked afresh at each use, since the position of a column depends on the calculation
        // method; a section number kept across a change of method could point at another column.
        return qobject_cast<ui::LineTableModel*>(View()->model())->section(column);
    }
    // Gives the display text, so numbers carry the locale's decimal separator and a missing result
    // comes back as an empty string.
    QString Cell(int k, TableColumn column) {
        return View()->model()->index(k - 1, Section(column)).data().toString();
    }
    QAction* Command(const char* name) { return Open()->findChild<QAction*>(name); }
    // Sets the current cell, which the paste and row commands take as their starting point.
    void At(int k, TableColumn column) {
        QTableView* view = View();
        view->setCurrentIndex(view->model()->index(k - 1, Section(column)));
    }
    // Edits the cell in the view's own editor for it, and commits.
    void Edit(int k, TableColumn column, double value) {
        QTableView* view = View();
        const QModelIndex index = view->model()->index(k - 1, Section(column));
        view->setCurrentIndex(index);
        view->edit(index);
        QWidget* editor = view->indexWidget(index);
        // Leaves this helper alone when it fails; the calling test goes on to its own checks.
        ASSERT_NE(editor, nullptr) << "no editor opens";
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(static_cast<int>(value));
        else if (auto* integer = qobject_cast<QSpinBox*>(editor))
            integer->setValue(static_cast<int>(value));
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(editor))
            real->setValue(value);
        // commitData and closeEditor are protected slots of the view, so they are called by name
        // through the meta-object system. The commit comes first, while the editor still holds the
        // value to be written to the model.
        QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(
            view, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    // The same change as the user makes it in the editor: the element
    // shown, the one field changed, "Применить".
    void EditInEditor(int k, TableColumn column, double value) {
        Spin("SpinEditPropertyofElement")->setValue(k);
        // An entered element is loaded first, so that accepting it alters one field and leaves its
        // others as they were. A new one has nothing to load, and its fields are set from
        // ElementDefaults instead, or they would hold whatever the editor showed last.
        if (State().EnteredElement[k]) {
            Click("BitBtnShowPropertyofElement");
        } else {
            // A new element in the table starts from the editor's start values.
            Spin("SpinEditPowerofSink")->setValue(ElementDefaults.power);
            Spin("SpinEditVoltageofSink")->setValue(ElementDefaults.sinkVoltage);
            FloatSpin("FloatSpinEditLengthofLine")->setValue(ElementDefaults.length);
            Find<QComboBox>("ComboBoxGauge")->setCurrentIndex(ElementDefaults.gaugeIndex);
            Find<toolkit::RadioGroup>("RadioGroupofMaterial")->setItemIndex(Copper);
        }
        auto* material = Find<toolkit::RadioGroup>("RadioGroupofMaterial");
        switch (column) {
        case TableColumn::Power:
            Spin("SpinEditPowerofSink")->setValue(static_cast<int>(value));
            break;
        case TableColumn::SinkVoltage:
            Spin("SpinEditVoltageofSink")->setValue(static_cast<int>(value));
            break;
        case TableColumn::Length:
            FloatSpin("FloatSpinEditLengthofLine")->setValue(value);
            break;
        case TableColumn::Gauge:
            Find<QComboBox>("ComboBoxGauge")->setCurrentIndex(static_cast<int>(value));
            break;
        case TableColumn::Material:
            material->setItemIndex(static_cast<int>(value));
            break;
        case TableColumn::Resistivity:
            // A resistivity of the user's own belongs to the material Other, so that choice is
            // made before the number is typed.
            material->setItemIndex(Other);
            FloatSpin("FloatSpinEditofRandomMaterial")->setValue(value);
            break;
        default:
            break;
        }
        Click("BitBtnAcceptPropertyofElement");
    }
};

// Checks the results cells in three states: empty before the calculation, filled after it, and
// empty again once the line's voltage changes.
TEST_F(LineTable, ShowsTheLineAndItsResultsOnceCalculated) {
    EnterLine(110, false, ThreeElementLine);
    QTableView* view = View();
    EXPECT_EQ(Open()->windowTitle(), "Таблица линии");
    EXPECT_EQ(Find<QAction>("MenuLineTable")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    ASSERT_EQ(view->model()->rowCount(), 3);
    QStringList titles;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        titles << view->model()->headerData(c, Qt::Horizontal).toString();
    // The titles are the library's, pinned there; here the wiring, and one.
    QStringList expected;
    // Builds the expected titles from the same column list the current state yields. ColumnTitle
    // gives a pointer and a size, and both are passed on, so nothing here relies on a terminating
    // zero.
    for (const TableColumn column : TableColumns(State()))
        expected << QString::fromUtf8(ColumnTitle(column).data(),
                                      static_cast<qsizetype>(ColumnTitle(column).size()));
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(titles.value(2), "Мощность, ВА");
    EXPECT_EQ(Cell(3, TableColumn::Voltage), "") << "no results before the calculation";

    Click("ToolButtonStart");
    // Drops whatever the calculation reported; this test looks at the cells and the listing.
    messages.take();
    // The receivers' voltages as the result listing has them.
    const QStringList listing = PaneLines("MemoListofAnswer");
    for (int k = 1; k <= 3; ++k) {
        // The listing writes a point, while a cell follows the locale, so a comma is turned into a
        // point before the two are compared.
        const QString voltage = Cell(k, TableColumn::Voltage).replace(',', '.');
        EXPECT_TRUE(listing.contains(
            QStringLiteral("Напряжение на приёмнике энергии №%1 = %2В").arg(k).arg(voltage)))
            << voltage.toStdString();
    }
    // The tests run in the C locale, whose separator is the point.
    EXPECT_EQ(Cell(1, TableColumn::Current), "5.00");
    EXPECT_EQ(Cell(3, TableColumn::DropPercent), "77.27");
    // Row 2, column 0 is the number cell of element 3, which carries both the warning text and the
    // mark.
    EXPECT_EQ(view->model()->index(2, 0).data(Qt::ToolTipRole).toString(),
              "Проверка найдёт здесь проблему");
    EXPECT_FALSE(view->model()->index(2, 0).data(Qt::DecorationRole).isNull()) << "an icon";

    // No recalculation follows: the old voltage has to vanish from the cell as soon as the input
    // it came from is changed.
    Spin("SpinEditVoltageofLine")->setValue(120);
    EXPECT_EQ(Cell(3, TableColumn::Voltage), "") << "follows the line at once";
}

// One change to one cell. The value is read as Edit reads it, so for Gauge the 11 is a position in
// the list and not a cross-section.
struct EditCase {
    const char* name;
    int k;
    TableColumn column;
    double value;
};

class TableEdit : public LineTable, public ::testing::WithParamInterface<EditCase> {};

// Makes the change in the editor, keeps the resulting input, undoes it, makes it again in the
// table and compares the two inputs. Both ways thus start from the same line, and a field that the
// table fills differently from the editor shows up as a difference.
TEST_P(TableEdit, IsTheSameChangeAsInTheEditor) {
    const EditCase& row = GetParam();
    EnterLine(220, true, Abc);
    // Gives the table a fourth row with nothing entered in it, which the NewElement case fills.
    Spin("SpinEditNumberofSink")->setValue(4);
    Click("ToolButtonStart");
    messages.take();
    const LineState before = State();

    EditInEditor(row.k, row.column, row.value);
    const LineInput byEditor = InputOf(State());
    EXPECT_FALSE(ResultsCurrent(State()));
    Trigger("MenuUndo");
    // The comparison below means something only if one undo has brought the whole input back,
    // hence ASSERT.
    ASSERT_EQ(InputOf(State()), InputOf(before));

    // Puts element 1 on show in the editor, so that the cases with k = 1 also test that the editor
    // takes over a change made in the table.
    Spin("SpinEditPropertyofElement")->setValue(1);
    Click("BitBtnShowPropertyofElement");
    Edit(row.k, row.column, row.value);
    EXPECT_EQ(InputOf(State()), byEditor);
    EXPECT_FALSE(ResultsCurrent(State()));
    EXPECT_EQ(messages.take(), QStringList{}) << "no walk-back message";
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(),
              QStringLiteral("Отменить: элемент №%1").arg(row.k));
    // The editor shows the element's new values when it shows that element.
    if (row.k == 1) {
        EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), State().PowerofSink(1));
    }
}

// The cases cover each kind of cell editor. Material appears twice, for a listed material and for
// Other, and NewElement starts a row that is not entered yet, where the fields not edited must
// match the editor's defaults.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableEdit,
    ::testing::Values(
        EditCase{.name = "Power", .k = 1, .column = TableColumn::Power, .value = 750},
        EditCase{.name = "SinkVoltage", .k = 2, .column = TableColumn::SinkVoltage, .value = 230},
        EditCase{.name = "Length", .k = 3, .column = TableColumn::Length, .value = 12.3},
        EditCase{.name = "Gauge", .k = 1, .column = TableColumn::Gauge, .value = 11},
        EditCase{.name = "Material", .k = 2, .column = TableColumn::Material, .value = Copper},
        EditCase{.name = "ToOther", .k = 1, .column = TableColumn::Material, .value = Other},
        EditCase{.name = "Resistivity", .k = 3, .column = TableColumn::Resistivity, .value = 0.12},
        EditCase{.name = "NewElement", .k = 4, .column = TableColumn::Length, .value = 5}),
    ::testing::PrintToStringParamName());

// Keeps one model pointer through two changes of method: the columns go from 16 to 20 and back to
// 16 in the same model, so the open table has to adjust itself.
TEST_F(LineTable, TheStandardMethodShowsItsColumnsWithTheirEditors) {
    EnterLine(230, true, Abc);
    QAbstractItemModel* model = View()->model();
    ASSERT_EQ(model->columnCount(), 16);
    ChooseStandardMethod(true);
    ASSERT_EQ(model->columnCount(), 20) << "the columns follow the method";
    EXPECT_EQ(model->headerData(Section(TableColumn::Phase), Qt::Horizontal).toString(), "Фаза");
    EXPECT_EQ(Cell(2, TableColumn::Phase), "B") << "by its number";
    EXPECT_EQ(Cell(2, TableColumn::NeutralGauge), "") << "as thick as the phase";

    // Position 3 in the phase list is the three-phase item ABC, which the next line confirms.
    Edit(2, TableColumn::Phase, 3);
    EXPECT_EQ(State().PhaseofSink(2), Phase::ABC);
    // The neutral's list puts the item "as the phase" ahead of the gauges, so a gauge sits one
    // place past that item plus its own index. In the state the same choice is stored as 0,
    // checked below, and a real gauge as its size, here 1.0.
    Edit(1, TableColumn::NeutralGauge, ui::LineTableModel::NeutralAsPhaseItem + 1 + Gauge1_0);
    EXPECT_EQ(State().NeutralGaugeofLine(1), 1.0);
    Edit(3, TableColumn::PowerFactor, 0.8);
    EXPECT_EQ(State().PowerFactorofSink(3), 0.8);
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: элемент №3");
    // Takes back the power factor alone, to its former 1; the neutral gauge set earlier stays and
    // is reset by the next edit.
    Trigger("MenuUndo");
    EXPECT_EQ(State().PowerFactorofSink(3), 1);
    Edit(1, TableColumn::NeutralGauge, ui::LineTableModel::NeutralAsPhaseItem);
    EXPECT_EQ(State().NeutralGaugeofLine(1), 0);

    Click("ToolButtonStart");
    messages.take();
    EXPECT_EQ(Cell(1, TableColumn::NeutralCurrent).replace(',', '.'),
              QString::fromStdString(Fixed2(State().NeutralCurrentofLine[1])));
    EXPECT_EQ(Cell(3, TableColumn::Voltage).replace(',', '.'),
              QString::fromStdString(Fixed2(State().VoltageonSink[3])));

    // Back to one phase: phase A alone to choose.
    InCalculationSettings(
        [](QDialog& dialog) { dialog.findChild<QAbstractButton*>("SystemSinglePhase")->click(); });
    // Element 2 was given ABC above, yet with a single phase its cell has to read A, and the list
    // opened below must offer one item.
    EXPECT_EQ(Cell(2, TableColumn::Phase), "A");
    const QModelIndex phase = model->index(1, Section(TableColumn::Phase));
    View()->edit(phase);
    auto* list = qobject_cast<QComboBox*>(View()->indexWidget(phase));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);
    InCalculationSettings(
        [](QDialog& dialog) { dialog.findChild<QAbstractButton*>("MethodSimple")->click(); });
    EXPECT_EQ(model->columnCount(), 16);
}

// A wire brings its own sizes: this one sets the phase gauge to 70 and the neutral to 54.6. The
// test follows it through an accept that leaves the size alone, a change of size that drops the
// wire, and an undo that restores it.
TEST_F(LineTable, AWireChosenInTheTableStaysThroughTheEditorUntilItsSizeIsChanged) {
    EnterLine(230, true, Abc);
    ChooseStandardMethod(true);
    Edit(1, TableColumn::Wire, ui::LineTableModel::WireItemOf("СИП-2 3×70+1×54,6"));
    ASSERT_TRUE(State().Elements[1].wire);
    EXPECT_EQ(State().GaugeofLine(1), 70);
    EXPECT_EQ(Cell(1, TableColumn::Gauge), "70");
    // Turns a point into a comma, so the check holds under either separator.
    EXPECT_EQ(Cell(1, TableColumn::NeutralGauge).replace(QLatin1Char('.'), QLatin1Char(',')),
              "54,6");
    EXPECT_EQ(Cell(1, TableColumn::Permissible), "") << "no results yet";
    // With a wire chosen, the gauge follows from it, and the cell is drawn in the palette's
    // disabled text colour.
    EXPECT_EQ(View()->model()->index(0, Section(TableColumn::Gauge)).data(Qt::ForegroundRole),
              QVariant(QApplication::palette().color(QPalette::Disabled, QPalette::Text)))
        << "shown, not set";

    // Shown in the editor, whose list stops at 50 mm², and accepted as it is.
    Spin("SpinEditPropertyofElement")->setValue(1);
    Click("BitBtnShowPropertyofElement");
    EXPECT_TRUE(Find<QComboBox>("ComboBoxGauge")->toolTip().contains("СИП-2 3×70+1×54,6"));
    // Changes a field that has nothing to do with the wire. As 70 is not in the editor's list, an
    // accept that simply read the list back would lose the size; the state must still hold 70 and
    // the wire.
    Spin("SpinEditPowerofSink")->setValue(900);
    Click("BitBtnAcceptPropertyofElement");
    ASSERT_TRUE(State().Elements[1].wire) << "kept";
    EXPECT_EQ(State().GaugeofLine(1), 70);
    EXPECT_EQ(State().PowerofSink(1), 900);

    // Brings element 1 up again, so that the size chosen next is applied to it.
    Spin("SpinEditPropertyofElement")->setValue(1);
    Click("BitBtnShowPropertyofElement");
    Find<QComboBox>("ComboBoxGauge")->setCurrentIndex(Gauge1_5);
    Click("BitBtnAcceptPropertyofElement");
    EXPECT_FALSE(State().Elements[1].wire) << "a size of the user's own";
    EXPECT_EQ(State().GaugeofLine(1), 1.5);
    Trigger("MenuUndo");
    EXPECT_TRUE(State().Elements[1].wire) << "undo brings it back";
}

// An edit in the table refreshes the editor when the same element is on show there. Here the
// editor shows element 2 and the edit goes to element 1, so the 999 that is typed but not accepted
// must survive.
TEST_F(LineTable, LeavesTheEditorAloneWhenItShowsAnotherElement) {
    EnterLine(220, true, Abc);
    Spin("SpinEditPropertyofElement")->setValue(2);
    Click("BitBtnShowPropertyofElement");
    Spin("SpinEditPowerofSink")->setValue(999); // typed, not yet accepted
    Edit(1, TableColumn::Power, 750);
    EXPECT_EQ(State().PowerofSink(1), 750);
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 999);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 2);
}

// Committing 52.5 over 52.5 must not count as a change: it would make the results out of date, add
// an empty undo step and overwrite what is typed in the editor. The undo stack's count is taken
// just before the edit for that reason.
TEST_F(LineTable, AValueTypedOverItselfChangesNothing) {
    EnterLine(220, true, {{100, 220, 52.5, Gauge1_5, Copper}});
    Click("ToolButtonStart");
    messages.take();
    Spin("SpinEditPowerofSink")->setValue(999); // typed in the editor, not yet accepted
    const int steps = window->findChild<QUndoStack*>()->count();
    Edit(1, TableColumn::Length, 52.5);
    EXPECT_TRUE(ResultsCurrent(State())) << "the results stay current";
    EXPECT_EQ(window->findChild<QUndoStack*>()->count(), steps) << "no step";
    EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 999) << "the editor as it was";
}

TEST_F(LineTable, TheProgramsKeysWorkInItsWindowToo) {
    EnterLine(220, true, Abc);
    messages.take();
    ui::LineTableWindow* table = Open();
    // Shortcuts are delivered to the active window, so the test waits until the table is active
    // before it sends keys.
    QApplication::setActiveWindow(table);
    ASSERT_TRUE(QTest::qWaitForWindowActive(table));
    QTableView* view = View();
    view->setFocus();
    const auto press = [&](QKeySequence key) { QTest::keySequence(view, key); };
    int dialogs = 0;
    // Replaces the routine that runs modal dialogs with one that counts them and rejects at once;
    // otherwise the dialog behind F6 would block the test. The previous routine is put back at the
    // end, since the setting outlives this test.
    const toolkit::ModalRunner previous = toolkit::SetModalRunner([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    // Has to exist before the save and open keys are pressed, as it records the file and save
    // questions they raise.
    DialogAnswers answers;

    press(Qt::Key_F9);
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
    press(Qt::Key_F8);
    EXPECT_EQ(messages.take().size(), 1) << "the check's report";
    press(Qt::Key_F6);
    EXPECT_EQ(dialogs, 1) << "the cross-section selection";
    press(Qt::CTRL | Qt::Key_G);
    EXPECT_NE(window->profileWindow(), nullptr);
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(answers.fileQuestions.size(), 1u) << "where to save";
    press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(answers.saveQuestions.size(), 1) << "save first, before opening another";
    press(Qt::CTRL | Qt::Key_Z);
    // Element 3 was the last one entered, so its loss shows that the undo key reached the line's
    // own history and that the keys pressed before it left no step on top.
    EXPECT_FALSE(State().EnteredElement[3]) << "undo, as before";
    toolkit::SetModalRunner(previous);
}

TEST_F(LineTable, ColumnsSizedAtOpeningHoldTheMarkedNumbersAndEveryMaterial) {
    // Copper only, not calculated: no mark and no "Алюминий" when it opens.
    std::vector<TypedElement> line(12, {2000, 220, 40, Gauge1_5, Copper});
    EnterLine(220, true, line);
    // Opening here, before the edit and the calculation, is the point of the test: the columns get
    // their width while the wider contents are still absent, and must already have room for them.
    QTableView* view = View();
    Edit(12, TableColumn::Material, Aluminium);
    Click("ToolButtonStart");
    messages.take();
    ASSERT_TRUE(RowHasProblem(State(), 12)) << "the far end is low";
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    // The size hint counts the icon at the option's decoration size, so it is set to the view's
    // small icon size; without it the room for the mark would be measured wrongly.
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = QSize(icon, icon);
    const auto needs = [&](int row, TableColumn column) {
        return view->itemDelegate()
            ->sizeHint(option, view->model()->index(row - 1, Section(column)))
            .width();
    };
    // A cell's room is its column less the grid's line.
    const auto room = [&](int row, TableColumn column) {
        return view->visualRect(view->model()->index(row - 1, Section(column))).width();
    };
    EXPECT_GE(room(12, TableColumn::Number), needs(12, TableColumn::Number)) << "the mark and 12";
    EXPECT_EQ(Cell(12, TableColumn::Material), "Алюминий");
    EXPECT_GE(room(12, TableColumn::Material), needs(12, TableColumn::Material));
}

TEST_F(LineTable, EveryTitleAndCellOfAFullLineHasTheRoomItsTextNeeds) {
    // Values of every width in every column, the widest far down the line.
    std::vector<TypedElement> line;
    // The remainders spread the values over their ranges: power from 1 to 50000, voltage from 100
    // to 999, length from 0.5 to 998.5. Element 1 gets 998, 137 and 13.5, element 2 gets 1995, 174
    // and 26.5. Odd elements take the thinner gauge, and every third one is aluminium.
    for (int k = 1; k <= MaxElements; ++k)
        line.push_back({k * 997 % 50000 + 1, 100 + k * 37 % 900, 0.5 + k * 13 % 999,
                        k % 2 ? Gauge1_5 : Gauge2_5, k % 3 ? Copper : Aluminium});
    EnterLine(400, false, line);
    // Calculated before the table opens, so the result columns are also full when their widths are
    // checked.
    Click("ToolButtonStart");
    messages.take();
    QTableView* view = View();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = QSize(icon, icon);
    for (int column = 0; column < view->model()->columnCount(); ++column)
        EXPECT_GE(view->columnWidth(column), view->horizontalHeader()->sectionSizeHint(column))
            << "the title of column " << column;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex cell = view->model()->index(row, column);
            EXPECT_GE(view->visualRect(cell).width(),
                      view->itemDelegate()->sizeHint(option, cell).width())
                << "row " << row + 1 << ", column " << column << ": "
                << cell.data().toString().toStdString();
        }
    }
}

// Elements are entered in order without gaps. With three of five entered, row 3 (element 4) can be
// started, while row 4 (element 5) has to wait for it.
TEST_F(LineTable, OnlyTheFirstRowNotEnteredIsEditable) {
    EnterLine(220, true, Abc);
    Spin("SpinEditNumberofSink")->setValue(5);
    const QAbstractItemModel* model = View()->model();
    EXPECT_TRUE(model->flags(model->index(3, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(4, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 9)) & Qt::ItemIsEditable) << "results";
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable) << "the number";
    EXPECT_EQ(Cell(4, TableColumn::Power), "");
}

TEST_F(LineTable, PastesABlockAsOneStepAndRaisesN) {
    EnterLine(220, true, Abc);
    // Two rows of three cells, pasted from element 3's power onward, fill power, voltage and
    // length of elements 3 and 4. The second row lies past the end of the line, which raises the
    // count from 3 to 4. One number has a decimal comma and the other a point, and both must be
    // read.
    QApplication::clipboard()->setText("500\t230\t12,5\n600\t230\t7.5\n");
    At(3, TableColumn::Power);
    Command("TablePaste")->trigger();
    EXPECT_EQ(messages.take(), QStringList{});
    EXPECT_EQ(State().NumberofSink, 4);
    EXPECT_EQ(Spin("SpinEditNumberofSink")->value(), 4);
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->maximum(), 4);
    EXPECT_EQ(State().PowerofSink(3), 500);
    EXPECT_EQ(State().LengthofLine(4), 7.5);
    EXPECT_TRUE(State().EnteredElement[4]);
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: вставка из буфера");
    // A single undo has to restore the values and the count together, and the spin box with them.
    Trigger("MenuUndo");
    EXPECT_EQ(State().NumberofSink, 3);
    EXPECT_EQ(Spin("SpinEditNumberofSink")->value(), 3);
    EXPECT_EQ(State().PowerofSink(3), 300);
}

// The paste's faults are the table library's (BadBlock, its table of cases);
// here one shows the window wired to it: the message with the window's own
// decimal separator, nothing changed, and no step.
TEST_F(LineTable, APasteFaultSaysWhereWithTheWindowsSeparatorAndChangesNothing) {
    EnterLine(220, true, Abc);
    Spin("SpinEditNumberofSink")->setValue(4);
    const LineInput before = InputOf(State());
    // The 3 is a proper number but not a size from the list, so the paste is refused for its
    // meaning and not for its form.
    QApplication::clipboard()->setText("3");
    At(1, TableColumn::Gauge);
    Command("TablePaste")->trigger();
    // The expected text is put together with the current locale's separator, so the check does not
    // depend on the machine's settings.
    const QString point = QLocale().decimalPoint();
    EXPECT_EQ(messages.take(),
              QStringList{"В строке №1, в столбце «Сечение, мм.кв.» стоит «3», а сечение провода "
                          "выбирается из списка: 0" +
                          point + "1, 0" + point + "22, 0" + point + "35, 0" + point + "4, 0" +
                          point + "5, 0" + point + "75, 1, 1" + point + "5, 2" + point +
                          "5, 4, 6, 10, 16, 25, 35, 50 мм.кв."});
    EXPECT_EQ(InputOf(State()), before);
    EXPECT_FALSE(Find<QAction>("MenuUndo")->text().contains("вставка"));
}

TEST_F(LineTable, CopiesWithTheDecimalCommaWhateverTheLocale) {
    EnterLine(220, true, Abc);
    QTableView* view = View();
    // Rows 0 to 1 and columns 4 to 6 are the length, gauge and material of the first two elements.
    // The cells themselves show a point in the C locale, so the commas in the clipboard must come
    // from the copying.
    view->selectionModel()->select(
        QItemSelection(view->model()->index(0, 4), view->model()->index(1, 6)),
        QItemSelectionModel::Select);
    Command("TableCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "10,0\t1,5\tМедь\n20,0\t2,5\tАлюминий\n");
}

// The expected line after one row command, given by its powers: as Abc has 100, 200 and 300, they
// tell which element ended up where. Inserting at 2 pushes 200 to third place, deleting at 2
// closes the gap, and repeating 2 puts a second 200 right after it.
struct RowCase {
    const char* name;
    const char* command;
    int k;
    std::vector<int> powers; // of elements 1.. after it
    const char* undo;
};

class TableRowCommand : public LineTable, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TableRowCommand, ShiftsTheElementsAsOneStep) {
    const RowCase& row = GetParam();
    EnterLine(220, true, Abc);
    At(row.k, TableColumn::Power);
    Command(row.command)->trigger();
    std::vector<int> powers;
    // Stops at the first element not entered, so a gap left by a faulty shift would shorten the
    // list and fail the comparison.
    for (int k = 1; State().EnteredElement[k]; ++k)
        powers.push_back(State().PowerofSink(k));
    EXPECT_EQ(powers, row.powers);
    EXPECT_EQ(Spin("SpinEditNumberofSink")->value(), static_cast<int>(row.powers.size()));
    EXPECT_EQ(View()->model()->rowCount(), static_cast<int>(row.powers.size()));
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), row.undo);
    Trigger("MenuUndo");
    EXPECT_EQ(State().NumberofSink, 3);
    EXPECT_EQ(State().PowerofSink(2), 200);
}

INSTANTIATE_TEST_SUITE_P(Rows, TableRowCommand,
                         ::testing::Values(RowCase{.name = "Insert",
                                                   .command = "TableInsertElement",
                                                   .k = 2,
                                                   .powers = {100, 100, 200, 300},
                                                   .undo = "Отменить: вставка элемента №2"},
                                           RowCase{.name = "Delete",
                                                   .command = "TableDeleteElement",
                                                   .k = 2,
                                                   .powers = {100, 300},
                                                   .undo = "Отменить: удаление элемента №2"},
                                           RowCase{.name = "Repeat",
                                                   .command = "TableRepeatElement",
                                                   .k = 2,
                                                   .powers = {100, 200, 200, 300},
                                                   .undo = "Отменить: повтор элемента №2"}),
                         ::testing::PrintToStringParamName());

// A line keeps at least one element, so deleting the sole one must give a message and leave the
// count at 1.
TEST_F(LineTable, RowCommandsSayWhyTheyCannotBeDone) {
    EnterLine(220, true, {{100, 220, 10, Gauge1_5, Copper}});
    At(1, TableColumn::Power);
    Command("TableDeleteElement")->trigger();
    EXPECT_EQ(messages.take(), QStringList{"В линии должен остаться хотя бы один приёмник"});
    EXPECT_EQ(State().NumberofSink, 1);
    EXPECT_EQ(Command("TableInsertElement")->text(), "Вставить элемент");
    EXPECT_FALSE(Command("TableInsertElement")->shortcut().isEmpty()) << "named in the menu";
}

// With two elements entered, the editor stands at 3, the next new one. Deleting one leaves a
// single entered element, so the number must drop to 2, or it would point past the first free
// place.
TEST_F(LineTable, DeletingKeepsTheElementNumberWithinReach) {
    Spin("SpinEditNumberofSink")->setValue(5);
    Accept({100, 220, 10, Gauge1_5, Copper});
    Accept({200, 220, 20, Gauge1_5, Copper});
    ASSERT_EQ(Spin("SpinEditPropertyofElement")->value(), 3) << "a new element on show";
    At(1, TableColumn::Power);
    Command("TableDeleteElement")->trigger();
    EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 2) << "the first not entered";
    // Makes the spin box read its text as if the user had typed it, which would bring up the
    // message about an unreachable number if 3 had been left there.
    Spin("SpinEditPropertyofElement")->interpretText();
    EXPECT_EQ(messages.take(), QStringList{}) << "nothing to walk back";
}

// The top selected cell is copied into those below it. Column 6 is the material, so the aluminium
// of element 2 and the Other of element 3, with its own 0.05, both end up with copper's
// resistivity.
TEST_F(LineTable, FillsDownTheSelectedCells) {
    EnterLine(220, true, Abc);
    QTableView* view = View();
    view->selectionModel()->select(
        QItemSelection(view->model()->index(0, 6), view->model()->index(2, 6)),
        QItemSelectionModel::Select);
    Command("TableFillDown")->trigger();
    EXPECT_EQ(State().ResistivityofLine(2), CopperResistivity);
    EXPECT_EQ(State().ResistivityofLine(3), CopperResistivity);
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: заполнение вниз");
}

TEST_F(LineTable, ExportThenImportGivesTheSameLine) {
    EnterLine(230, false, Abc);
    Click("ToolButtonStart");
    messages.take();
    QTemporaryDir dir;
    const QString path = dir.filePath("линия.csv");
    DialogAnswers dialogs;
    // The first path answers the export's question and the second the import's, so the file just
    // written is the one read back.
    dialogs.paths = {path, path};
    dialogs.answers = {toolkit::SaveAnswer::Discard};
    Trigger("MenuExportCsv");
    // Taken before the reset, which empties the line the import is to be compared with.
    const LineInput exported = InputOf(State());

    Click("ToolButtonResetState");
    messages.take();
    Trigger("MenuImportCsv");
    EXPECT_EQ(messages.take(), QStringList{});
    ASSERT_EQ(dialogs.fileQuestions.size(), 2u);
    EXPECT_EQ(dialogs.fileQuestions[0].caption, "Экспорт в CSV");
    EXPECT_EQ(dialogs.fileQuestions[1].caption, "Импорт из CSV");
    LineInput imported = InputOf(State());
    EXPECT_EQ(Each(imported, &Element::power), Each(exported, &Element::power));
    EXPECT_EQ(Each(imported, &Element::length), Each(exported, &Element::length));
    EXPECT_EQ(Each(imported, &Element::gauge), Each(exported, &Element::gauge));
    // Element 3 has the material Other with 0.05, so this also checks that a resistivity of the
    // user's own survives the file.
    EXPECT_EQ(Each(imported, &Element::resistivity), Each(exported, &Element::resistivity));
    EXPECT_EQ(imported.EnteredElement, exported.EnteredElement);
    EXPECT_EQ(imported.NumberofSink, 3);
    EXPECT_EQ(Spin("SpinEditNumberofSink")->value(), 3);
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: импорт «линия.csv»");
}

TEST_F(LineTable, TheLinesNameIsOneStepAndGoesIntoItsFile) {
    EnterLine(220, true, Abc);
    QTemporaryDir dir;
    const QString path = dir.filePath("линия.kvl");
    // Saved before the edits, so that the modified mark checked below can be put down to the
    // names.
    ASSERT_TRUE(window->SaveLineFile(path));
    auto* title = Open()->findChild<QLineEdit*>("LineTitleEdit");
    auto* object = Open()->findChild<QLineEdit*>("LineObjectEdit");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(title->maxLength(), 200);
    title->setText("Линия 3");
    // setText does not emit editingFinished, so the test emits it in the user's place; without it
    // the text would stay in the field and not reach the line.
    emit title->editingFinished();
    object->setText("Цех №2");
    emit object->editingFinished();
    EXPECT_EQ(State().LineTitle, "Линия 3");
    EXPECT_EQ(State().LineObject, "Цех №2");
    EXPECT_TRUE(window->isWindowModified()) << "the line changed";
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: объект");

    Trigger("MenuUndo");
    EXPECT_EQ(State().LineObject, "");
    EXPECT_EQ(object->text(), "") << "the field follows the undo";
    // Brings the object back before the save, so that both texts are in the file that is opened at
    // the end.
    Trigger("MenuRedo");
    ASSERT_TRUE(window->SaveLineFile(path));
    DialogAnswers dialogs;
    dialogs.answers = {toolkit::SaveAnswer::Discard};
    Click("ToolButtonResetState");
    EXPECT_EQ(title->text(), "") << "a new line has no name";
    ASSERT_TRUE(window->OpenLineFile(path));
    EXPECT_EQ(State().LineTitle, "Линия 3");
    EXPECT_EQ(title->text(), "Линия 3");
    EXPECT_EQ(object->text(), "Цех №2");
}

// Names and project particulars belong to the undo history and to the file but are no input of the
// calculation, so the results must stay current after each edit and after an undo.
TEST_F(LineTable, NamesAndTheProjectsParticularsAreStepsThatKeepTheResults) {
    EnterLine(220, true, Abc);
    Click("ToolButtonStart");
    messages.take();
    ASSERT_TRUE(ResultsCurrent(State()));
    // The name in its cell's own editor.
    QTableView* view = View();
    const QModelIndex name = view->model()->index(1, Section(TableColumn::Name));
    ASSERT_EQ(Section(TableColumn::Name), 1) << "first after the number";
    view->setCurrentIndex(name);
    view->edit(name);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(name));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 60);
    // The spaces at both ends are there to be trimmed: the state and the cell must hold the name
    // without them.
    editor->setText(" Дом 12 ");
    QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(
        view, "closeEditor", Q_ARG(QWidget*, editor),
        Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    EXPECT_EQ(State().NameofSink(2), "Дом 12");
    EXPECT_EQ(Cell(2, TableColumn::Name), "Дом 12");
    EXPECT_TRUE(ResultsCurrent(State())) << "a name changes no result";
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: название элемента №2");

    // Pairs each field's widget name with the member it should write. The text typed contains the
    // widget name, so two fields wired to each other's members would be noticed.
    const std::pair<const char*, std::string ProjectParticulars::*> fields[] = {
        {"OrganisationEdit", &ProjectParticulars::organisation},
        {"ProjectCodeEdit", &ProjectParticulars::projectCode},
        {"DesignedByEdit", &ProjectParticulars::designedBy},
        {"CheckedByEdit", &ProjectParticulars::checkedBy}};
    for (const auto& [object, member] : fields) {
        auto* field = Open()->findChild<QLineEdit*>(object);
        ASSERT_NE(field, nullptr) << object;
        EXPECT_EQ(field->maxLength(), 200);
        field->setText(QStringLiteral("текст ") + object);
        emit field->editingFinished();
        EXPECT_EQ(State().Project.*member, std::string("текст ") + object);
    }
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: проверил");
    EXPECT_TRUE(ResultsCurrent(State()));
    // Undoes the last field alone, so the checker's name is empty when the line is saved, while
    // the other three go into the file.
    Trigger("MenuUndo");
    EXPECT_EQ(State().Project.checkedBy, "");
    EXPECT_TRUE(ResultsCurrent(State())) << "undone, still no part of the calculation";

    QTemporaryDir dir;
    const QString path = dir.filePath("линия.kvl");
    ASSERT_TRUE(window->SaveLineFile(path));
    DialogAnswers dialogs;
    dialogs.answers = {toolkit::SaveAnswer::Discard};
    Click("ToolButtonResetState");
    EXPECT_EQ(State().Project, ProjectParticulars{}) << "a new line has none";
    ASSERT_TRUE(window->OpenLineFile(path));
    EXPECT_EQ(State().NameofSink(2), "Дом 12");
    EXPECT_EQ(State().Project.designedBy, "текст DesignedByEdit");
    EXPECT_EQ(Open()->findChild<QLineEdit*>("ProjectCodeEdit")->text(), "текст ProjectCodeEdit");
}

// A tab stands for any control character here. The refusal has three parts: a message, an
// unchanged title in the line, and the rejected text gone from the field.
TEST_F(LineTable, RefusesANameWithAControlCharacter) {
    auto* title = Open()->findChild<QLineEdit*>("LineTitleEdit");
    title->setText("Линия\t3");
    emit title->editingFinished();
    EXPECT_EQ(messages.take(),
              QStringList{"Название линии не подходит: в тексте есть управляющий символ (перевод "
                          "строки, табуляция или другой)."});
    EXPECT_EQ(State().LineTitle, "");
    EXPECT_EQ(title->text(), "") << "the field shows the line's name again";
}

TEST_F(LineTable, ImportsAFileSavedInWindows1251AndSaysWhenTextIsUnreadable) {
    EnterLine(230, false, Abc);
    QTemporaryDir dir;
    // The file object closes when the lambda returns, so the bytes are on disk before the import
    // opens the path.
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // "Мощность;Напряжение;Длина;Сечение;Материал", then one aluminium row.
    const QString windows = put("1251.csv", "\xCC\xEE\xF9\xED\xEE\xF1\xF2\xFC;\xCD\xE0\xEF\xF0\xFF"
                                            "\xE6\xE5\xED\xE8\xE5;\xC4\xEB\xE8\xED\xE0;\xD1\xE5"
                                            "\xF7\xE5\xED\xE8\xE5;\xCC\xE0\xF2\xE5\xF0\xE8\xE0\xEB"
                                            "\r\n600;220;20,5;2,5;\xC0\xEB\xFE\xEC\xE8\xED\xE8\xE9"
                                            "\r\n");
    // The messages after << are taken only if the check fails. On success they stay queued, so the
    // exact comparison further down also requires this import to have reported nothing.
    EXPECT_TRUE(window->ImportTableCsv(windows)) << messages.take().join("").toStdString();
    // The import replaces the line and does not add to it: three elements become the one in the
    // file.
    EXPECT_EQ(State().NumberofSink, 1);
    EXPECT_EQ(State().ResistivityofLine(1), AluminiumResistivity);

    const LineInput before = InputOf(State());
    // The byte 0x98 has no character in Windows-1251 and cannot begin one in UTF-8, so both ways
    // of reading the text must fail.
    const QString unreadable = put("binary.csv", QByteArray("600;220\x98\x01;20", 11));
    EXPECT_FALSE(window->ImportTableCsv(unreadable));
    EXPECT_EQ(messages.take(),
              QStringList{QStringLiteral("Не удалось импортировать «%1»: текст файла не читается "
                                         "ни в кодировке UTF-8, ни в Windows-1251.")
                              .arg(QDir::toNativeSeparators(unreadable))});
    EXPECT_EQ(InputOf(State()), before);
}

TEST_F(LineTable, RefusesAFileThatIsNoTable) {
    EnterLine(230, false, Abc);
    const LineInput before = InputOf(State());
    QTemporaryDir dir;
    const QString path = dir.filePath("чужой.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a;b\r\n1;2\r\n");
    // Closed before the import, so that the written bytes are flushed and can be read through the
    // path.
    file.close();
    EXPECT_FALSE(window->ImportTableCsv(path));
    const QStringList shown = messages.take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(
        QStringLiteral("Не удалось импортировать «%1»: в строке 2 файла 2 столбца, а нужно")
            .arg(QDir::toNativeSeparators(path))))
        << shown[0].toStdString();
    EXPECT_EQ(InputOf(State()), before);
}

} // namespace
} // namespace kvarnelis::tests
