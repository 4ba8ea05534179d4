// SPDX-License-Identifier: GPL-3.0-or-later
// The window against its layout table: every control, the toolbar and the
// menu as the table gives them, with a few literal spot checks of the
// design, the tab order and Enter.

#include "tests/ui/base_window.h"
#include "ui/base_layout.h"
#include "ui/layout_builder.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <variant>

namespace kvarnelis::ui {

// Stands in the namespace of ControlLayout because GoogleTest finds PrintTo through the type of
// its argument. The printed name also becomes the name of the parameterised test, so the names in
// the table have to be unique and valid as test names.
void PrintTo(const ControlLayout& control, std::ostream* out) {
    *out << control.name.toStdString();
}

} // namespace kvarnelis::ui

namespace kvarnelis::tests {
namespace {

using ui::ControlKind;
using ui::ControlLayout;

// The Qt class each kind of control is, or derives from.
const char* QtClass(ControlKind kind) {
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // added later without a class here.
    switch (kind) {
    case ControlKind::ToolBar:
        return "QToolBar";
    case ControlKind::Panel:
        return "QFrame";
    case ControlKind::TextPane:
        // The result goes to QObject::inherits, which compares full class names, so the toolkit's
        // classes need their namespaces.
        return "kvarnelis::toolkit::TextPane";
    case ControlKind::SpinEdit:
        return "QSpinBox";
    case ControlKind::FloatSpinEdit:
        return "kvarnelis::toolkit::FloatSpinEdit";
    case ControlKind::Label:
        return "QLabel";
    case ControlKind::DropDownList:
        return "QComboBox";
    case ControlKind::RadioGroup:
        return "kvarnelis::toolkit::RadioGroup";
    case ControlKind::CheckBox:
        return "QCheckBox";
    case ControlKind::Button:
        return "QPushButton";
    }
    // Reached only by a value outside the cases above. No class has an empty name, so inherits
    // fails and the test with it.
    return "";
}

// The caption a control shows: a label's or button's text, a group's title,
// a pane's text.
QString CaptionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // QAbstractButton covers push buttons and check boxes alike.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (const auto* pane = qobject_cast<const QPlainTextEdit*>(widget))
        return pane->toPlainText();
    // Controls without a caption, such as spin edits, give a null string, which Qt treats as equal
    // to an empty caption in the table.
    return {};
}

// Gives the choices in the order they are shown, and an empty list for a control that has none, to
// be compared with the items of the table.
QStringList ItemsOf(const QWidget* widget) {
    QStringList items;
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
    } else if (qobject_cast<const QGroupBox*>(widget)) {
        // The buttons are children of the group and come in the order they were added, so a
        // swapped pair of items fails too.
        for (const auto* button : widget->findChildren<QAbstractButton*>())
            items.append(button->text());
    }
    return items;
}

// Builds the whole client area anew for each row of the table and checks the one control that row
// describes.
class LayoutTable : public ::testing::TestWithParam<ControlLayout> {
protected:
    // Built alone, as the layout leaves it before the window's handlers run.
    void SetUp() override {
        // Stands in for the font the window would pass down. It is set before the controls are
        // built, so those without a size of their own take it from their parent.
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(ui::WindowFontPixels);
        clientArea.setFont(font);
        // Makes the controls as children of clientArea and notes them in handed, whose fields the
        // slots of the table point to.
        ui::BuildControls(&clientArea, handed);
    }
    // Owns the controls through Qt's parent link and deletes them when the test ends.
    QWidget clientArea;
    ui::BaseWidgets handed;
};

TEST_P(LayoutTable, BuildsTheControlAsTheTableGivesIt) {
    const ControlLayout& control = GetParam();
    // findChild searches all levels below, so controls inside a panel are found as well.
    const auto* widget = clientArea.findChild<QWidget*>(control.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits(QtClass(control.kind))) << widget->metaObject()->className();
    // The handlers find it where the table says: of the class the slot names.
    std::visit(
        [&](auto slot) {
            // A row without a field of its own holds std::monostate. That case must be left out at
            // compile time, because handed.*slot would not compile for it.
            if constexpr (!std::is_same_v<decltype(slot), std::monostate>) {
                EXPECT_EQ(handed.*slot, widget);
            }
        },
        control.slot);
    const QWidget* parent = widget->parentWidget();
    // The table leaves the parent empty for a control placed directly on the client area, and
    // otherwise gives the parent's name, such as "PanelProperty".
    EXPECT_EQ(parent == &clientArea ? QString() : parent->objectName(), control.parent);
    // Both rectangles are relative to the parent and not to the window.
    EXPECT_EQ(widget->geometry(), control.geometry);
    EXPECT_EQ(CaptionOf(widget), control.caption);
    EXPECT_EQ(ItemsOf(widget), control.items);
    EXPECT_EQ(widget->toolTip(), control.hint);
    // A size of 0 in the table means the control takes the window's size.
    EXPECT_EQ(widget->font().pixelSize(),
              control.fontPixels > 0 ? control.fontPixels : ui::WindowFontPixels);

    // The table has one value field for all kinds, and each branch reads it in its own way: a
    // number, an index or a checked state. QSpinBox and QDoubleSpinBox do not derive from each
    // other, so their order does not matter.
    if (const auto* spin = qobject_cast<const QSpinBox*>(widget)) {
        EXPECT_EQ(spin->minimum(), control.minimum);
        EXPECT_EQ(spin->maximum(), control.maximum);
        EXPECT_EQ(spin->singleStep(), control.step);
        EXPECT_EQ(spin->value(), control.value);
    } else if (const auto* real = qobject_cast<const QDoubleSpinBox*>(widget)) {
        EXPECT_EQ(real->decimals(), control.decimals);
        EXPECT_EQ(real->minimum(), control.minimum);
        EXPECT_EQ(real->maximum(), control.maximum);
        EXPECT_EQ(real->singleStep(), control.step);
        // Compared exactly. The spin box rounds to its decimals, so a table value with more digits
        // than decimals allows would fail here.
        EXPECT_EQ(real->value(), control.value);
    } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        EXPECT_FALSE(list->isEditable());
        // The value of a list is the index of its chosen item, counted from 0.
        EXPECT_EQ(list->currentIndex(), control.value);
    } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        EXPECT_EQ(box->isChecked(), control.value != 0);
    } else if (const auto* group = qobject_cast<const toolkit::RadioGroup*>(widget)) {
        EXPECT_EQ(group->itemIndex(), control.value);
    } else if (const auto* pane = qobject_cast<const QPlainTextEdit*>(widget)) {
        EXPECT_TRUE(pane->isReadOnly());
    }
}

// Makes one test for each row of the table, so a control added there is checked without a change
// here.
INSTANTIATE_TEST_SUITE_P(Controls, LayoutTable, ::testing::ValuesIn(ui::BaseControls()),
                         ::testing::PrintToStringParamName());

// The tests above compare the window with the table, so a wrong number in the table would pass
// them. These literals hold some of the rows themselves to the design.
TEST(LayoutTableSpotChecks, HoldTheDesignedValues) {
    const auto find = [](const char* name) {
        for (const ControlLayout& control : ui::BaseControls()) {
            if (control.name == QLatin1String(name))
                return control;
        }
        // A name missing from the table is reported, and an empty row is returned so that the
        // remaining checks still run.
        ADD_FAILURE() << name;
        return ControlLayout{};
    };
    const ControlLayout answer = find("MemoListofAnswer");
    EXPECT_EQ(answer.geometry, QRect(2, 302, 800, 178));
    EXPECT_EQ(answer.tabOrder, 3);

    const ControlLayout power = find("SpinEditPowerofSink");
    EXPECT_EQ(power.parent, "PanelProperty");
    // Counted from the corner of PanelProperty, the parent checked above.
    EXPECT_EQ(power.geometry, QRect(10, 56, 75, 26));
    EXPECT_EQ(power.minimum, 1);
    EXPECT_EQ(power.maximum, 20000);
    EXPECT_EQ(power.value, 100);

    const ControlLayout resistivity = find("FloatSpinEditofRandomMaterial");
    EXPECT_EQ(resistivity.geometry, QRect(328, 160, 106, 26));
    EXPECT_EQ(resistivity.hint, "удельное сопротивление в Ом*мм.кв/м");
    EXPECT_EQ(resistivity.decimals, 4);
    // The smallest number that four decimals can show, which also keeps the resistivity above
    // zero.
    EXPECT_EQ(resistivity.minimum, 0.0001);

    const ControlLayout material = find("RadioGroupofMaterial");
    EXPECT_EQ(material.geometry, QRect(328, 48, 104, 104));
    EXPECT_EQ(material.items, (QStringList{"Медь", "Алюминий", "другой"}));
    EXPECT_EQ(material.tabOrder, 0);
}

using BaseWindow = BaseWindowTest;

TEST_F(BaseWindow, HasItsCaptionFontAndItsDesignedClientArea) {
    EXPECT_EQ(window->objectName(), "Base");
    EXPECT_EQ(window->windowTitle(), "Кварнелис");
    EXPECT_FALSE(window->windowIcon().isNull());
    // Courier New, or the twin that stands in for it where it is missing.
    const QString family =
        QFontDatabase::hasFamily("Courier New") ? "Courier New" : "Liberation Mono";
    EXPECT_EQ(window->font().family(), family);
    // font().family() gives the family that was asked for, while QFontInfo gives the one actually
    // found. Both are checked, so a silent replacement by another font fails.
    EXPECT_EQ(QFontInfo(window->font()).family(), family);
    EXPECT_EQ(window->font().pixelSize(), 16);
    EXPECT_TRUE(window->font().fixedPitch());

    window->show();
    QApplication::processEvents();
    const QWidget* clientArea = window->centralWidget();
    EXPECT_EQ(clientArea->size(), QSize(800, 481));
    EXPECT_EQ(clientArea->y(), window->menuBar()->height());
    // The designed 481 px are for the client area alone. The height of the menu bar depends on the
    // style, so it is added as measured.
    EXPECT_EQ(window->size(), QSize(800, 481 + window->menuBar()->height()));
    EXPECT_EQ(window->minimumSize(), window->size()) << "never smaller than designed";
    EXPECT_EQ(window->pos(), QPoint(306, 165));
}

TEST_F(BaseWindow, GivesTheExtraRoomOfALargerWindowToThePanes) {
    window->show();
    QApplication::processEvents();
    // Keeps the places before the resize, since all controls but the two panes must still have
    // them afterwards.
    QHash<QString, QRect> before;
    for (const ControlLayout& control : ui::BaseControls())
        before.insert(control.name, Find<QWidget>(qPrintable(control.name))->geometry());

    // Takes the client area from 800 x 481 to 1600 x 1000. The extra height of 519 is odd on
    // purpose of the sums below, where it has to be split unevenly.
    window->resize(window->size() + QSize(800, 519));
    QApplication::processEvents();
    ASSERT_EQ(window->centralWidget()->size(), QSize(1600, 1000));
    // Of the 519 px the upper pane gets 259 and grows from 256 to 515, with its width unchanged.
    // The lower pane moves down by the same 259, from 302 to 561, and gets the other 260.
    EXPECT_EQ(Find<QWidget>("MemoListofElement")->geometry(), QRect(0, 40, 355, 256 + 259));
    EXPECT_EQ(Find<QWidget>("MemoListofAnswer")->geometry(), QRect(2, 302 + 259, 1600, 178 + 260));
    for (const ControlLayout& control : ui::BaseControls()) {
        if (!control.name.startsWith("MemoListof")) {
            EXPECT_EQ(Find<QWidget>(qPrintable(control.name))->geometry(),
                      before.value(control.name))
                << control.name.toStdString();
        }
    }

    // Goes through a maximised state and back to the designed size. The panes must return to their
    // exact places, so no rounding may add up from one resize to the next.
    window->showMaximized();
    QApplication::processEvents();
    window->showNormal();
    window->resize(800, 481 + window->menuBar()->height());
    QApplication::processEvents();
    EXPECT_EQ(Find<QWidget>("MemoListofAnswer")->geometry(), QRect(2, 302, 800, 178));
}

TEST_F(BaseWindow, ShowsTheToolbarPlacesAtTheirDesignedLefts) {
    const auto* toolBar = Find<QToolBar>("ToolBar1");
    window->show();
    QApplication::processEvents();
    // Lefts within the toolbar. The steps between them are 36 and 10 px in turn: 3 + 36 = 39, 39 +
    // 10 = 49.
    const int designedLefts[] = {3, 39, 49, 85, 95, 131, 141, 177}; // px
    // Stops the test on a different count, because the loop indexes both lists with the same i.
    ASSERT_EQ(ui::ToolbarPlaces().size(), std::size(designedLefts));
    for (std::size_t i = 0; i < std::size(designedLefts); ++i) {
        const ui::ToolbarPlace& place = ui::ToolbarPlaces()[i];
        // Adds the name of the place to any failure below, as the loop runs the same checks for
        // all of them.
        SCOPED_TRACE(place.name.toStdString());
        const auto* widget = toolBar->findChild<QWidget*>(place.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->x(), designedLefts[i]);
        if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
            EXPECT_EQ(button->toolTip(), place.hint);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_EQ(button->iconSize(), QSize(32, 32));
            EXPECT_FALSE(button->icon().pixmap(32, 32).isNull());
            // Asks for 32 px at a pixel ratio of 2, which takes 64 real pixels. An icon made from
            // pixmaps is not scaled up, so one with only a 32 px picture would fail.
            EXPECT_EQ(button->icon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64))
                << "sharp at double density";
        } else {
            EXPECT_EQ(widget->width(), ui::ToolbarSeparatorWidth);
            // A separator has no picture, and the table marks that with -1.
            EXPECT_EQ(place.picture, -1);
        }
    }
    EXPECT_EQ(Find<QToolButton>("ToolButtonStart")->toolTip(), "Выполнить расчет");
    EXPECT_EQ(Find<QToolButton>("ToolButtonResetState")->toolTip(), "Очистка введённых данных");
}

TEST_F(BaseWindow, HasItsMenuTree) {
    QStringList bar;
    for (const QAction* action : window->menuBar()->actions())
        bar.append(action->menu()->objectName() + " " + action->text());
    // The order is the one on the bar, where Menu3 stands before Menu2.
    EXPECT_EQ(bar, (QStringList{"Menu1 Программа", "Menu3 Параметры", "Menu2 Справка"}));

    // Writes each entry of a menu as one line: name, text or "separator", then a word for each
    // thing that applies, and the shortcuts last. A disabled Undo with one key reads "MenuUndo
    // Отменить disabled Ctrl+Z".
    const auto entries = [&](const char* menu) {
        QStringList texts;
        for (const QAction* action : Find<QMenu>(menu)->actions()) {
            // An entry that opens a submenu is named by that submenu, as with Menu31; the others
            // are named by their own action.
            const QString name =
                action->menu() ? action->menu()->objectName() : action->objectName();
            // Several shortcuts are joined with "; ", as for MenuRedo. PortableText keeps the key
            // names the same on each platform and in each language.
            texts.append(name + (action->isSeparator() ? " separator" : " " + action->text()) +
                         (action->icon().isNull() ? "" : " picture") +
                         (action->isChecked() ? " checked" : "") +
                         (action->isCheckable() && !action->isChecked() ? " unchecked" : "") +
                         (action->isEnabled() ? "" : " disabled") +
                         (action->shortcuts().isEmpty()
                              ? ""
                              : " " + QKeySequence::listToString(action->shortcuts(),
                                                                 QKeySequence::PortableText)));
        }
        return texts;
    };
    EXPECT_EQ(
        entries("Menu1"),
        (QStringList{
            "MenuOpenFile Открыть… Ctrl+O", "MenuSaveFile Сохранить Ctrl+S",
            "MenuSaveFileAs Сохранить как… Ctrl+Shift+S", "MenuFileSeparator separator",
            "MenuUndo Отменить disabled Ctrl+Z", "MenuRedo Повторить disabled Ctrl+Shift+Z; Ctrl+Y",
            "MenuUndoSeparator separator", "MenuSelectGauges Подбор сечений… F6",
            "MenuVoltageProfile График напряжения Ctrl+G", "MenuLineTable Таблица линии Ctrl+T",
            "MenuSaveReport Сохранить отчёт…", "MenuPrintReport Печать… Ctrl+P",
            "ReportAppendix Приложить листинги checked", "MenuCsvSeparator separator",
            "MenuExportCsv Экспорт в CSV…", "MenuImportCsv Импорт из CSV…",
            "MenuReportSeparator separator", "Menu11 Выход picture Ctrl+Q"}));
    EXPECT_EQ(entries("Menu3"), (QStringList{"Menu31 Отклонение напряженния picture",
                                             "MenuCalculationSettings Параметры расчёта…",
                                             "MenuWireCatalogue Каталог проводов…"}));
    // A checkable entry that is off would read "unchecked", so these texts also say that only the
    // chosen percentage is checkable at the start.
    EXPECT_EQ(entries("Menu31"), (QStringList{"Menu311 5% checked", "Menu312 10%", "Menu313 15%"}));
    EXPECT_EQ(entries("Menu2"),
              (QStringList{"Menu21 Инструкция picture F1", "Menu22 О программе picture"}));
}

TEST_F(BaseWindow, PressesApplyOnEnterThatNoControlTakes) {
    window->show();
    QApplication::processEvents();
    auto* power = Spin("SpinEditPowerofSink");
    power->setFocus();
    // The spin edit does not use Return up, so it goes on to the window and presses Apply, which
    // stores element 1.
    QTest::keyClick(power, Qt::Key_Return);
    EXPECT_TRUE(State().EnteredElement[1]);

    auto* gauge = Find<QComboBox>("ComboBoxGauge");
    QTest::keyClick(gauge, Qt::Key_Enter);
    EXPECT_TRUE(State().EnteredElement[1]);
    EXPECT_TRUE(Find<QPushButton>("BitBtnAcceptPropertyofElement")->isDefault());

    // A focused button takes Enter for itself.
    int shows = 0;
    QObject::connect(Find<QPushButton>("BitBtnShowPropertyofElement"), &QPushButton::clicked,
                     [&] { ++shows; });
    QTest::keyClick(Find<QPushButton>("BitBtnShowPropertyofElement"), Qt::Key_Return);
    EXPECT_EQ(shows, 1);
}

TEST_F(BaseWindow, ClosesOnExit) {
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    Trigger("Menu11");
    EXPECT_FALSE(window->isVisible());
    // Nothing has been entered, so the window closes without a message.
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
} // namespace kvarnelis::tests
