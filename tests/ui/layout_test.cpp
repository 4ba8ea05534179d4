// The window against its design: every control, the toolbar, the menu, the
// tab order and Enter.

#include "base_layout.h"
#include "base_window.h"
#include "layout_builder.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace kvarnelis::testing {
namespace {

struct DesignedControl {
    const char* name;
    const char* kind;   // Qt class the control is, or derives from
    const char* parent; // "" for the client area
    QRect geometry;     // in the parent
    const char* text;   // caption, or items joined by "|"
    int fontPixels;
    double value = 0; // design value; a list's selected item; 1 for a checked box
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    int decimals = -1;
};

void PrintTo(const DesignedControl& row, std::ostream* out) {
    *out << row.name;
}

constexpr const char* Panel = "PanelProperty";
const DesignedControl Design[] = {
    {"ToolBar1", "QToolBar", "", {0, 0, 360, 36}, "", 16},
    {"PanelProperty", "QFrame", "", {360, 0, 440, 296}, "", 16},
    {"MemoListofElement", "QPlainTextEdit", "", {0, 40, 355, 256}, "MemoListofElement", 13},
    {"MemoListofAnswer", "QPlainTextEdit", "", {2, 302, 800, 178}, "MemoListofAnswer", 16},
    {"SpinEditVoltageofLine", "QSpinBox", Panel, {9, 8, 64, 26}, "", 16, 1, 1, 1000, 1},
    {"LabelVoltageofLine", "QLabel", Panel, {80, 11, 145, 17}, "Напряжение сети, В", 13},
    {"SpinEditNumberofSink", "QSpinBox", Panel, {240, 8, 48, 26}, "", 16, 1, 1, 50, 1},
    {"LabelNumberofSink", "QLabel", Panel, {295, 11, 137, 17}, "Кол-во приёмников", 13},
    {"Panel1", "QFrame", Panel, {0, 40, 664, 5}, "", 16},
    {"SpinEditPowerofSink", "QSpinBox", Panel, {10, 56, 75, 26}, "", 16, 1, 1, 20000, 1},
    {"LabelPowerofSink", "QLabel", Panel, {96, 61, 177, 17}, "Мощность приемника, ВА", 13},
    {"SpinEditVoltageofSink", "QSpinBox", Panel, {10, 96, 75, 26}, "", 16, 1, 1, 1000, 1},
    {"LabelVoltageofSink", "QLabel", Panel, {96, 101, 185, 17}, "Напряжение приемника, В", 13},
    {"FloatSpinEditLengthofLine",
     "QDoubleSpinBox",
     Panel,
     {10, 136, 75, 26},
     "",
     16,
     0.1,
     0.1,
     1000,
     0.1,
     1},
    {"LabelLengthofLine", "QLabel", Panel, {96, 140, 129, 17}, "Длина провода, м", 13},
    {"ComboBoxGauge",
     "QComboBox",
     Panel,
     {10, 176, 75, 26},
     "0,1|0,22|0,35|0,4|0,5|0,75|1,0|1,5|2,5|4,0|6,0|10,0|16,0|25,0|35,0|50,0",
     16,
     7},
    {"LabelGauge", "QLabel", Panel, {96, 180, 185, 17}, "Сечение провода, мм.кв.", 13},
    {"RadioGroupofMaterial",
     "QGroupBox",
     Panel,
     {328, 48, 104, 104},
     "Материал|Медь|Алюминий|другой",
     13,
     -1},
    {"FloatSpinEditofRandomMaterial",
     "QDoubleSpinBox",
     Panel,
     {328, 160, 106, 26},
     "",
     16,
     0.0001,
     0.0001,
     100,
     0.0001,
     4},
    {"CheckBoxLinewithN",
     "QCheckBox",
     Panel,
     {9, 216, 268, 20},
     "Учитывать двойную длину провода",
     13,
     1},
    {"Panel2", "QFrame", Panel, {0, 243, 440, 5}, "", 16},
    {"LabelPropertyofElement", "QLabel", Panel, {9, 260, 91, 19}, "Элемент №", 16},
    {"SpinEditPropertyofElement", "QSpinBox", Panel, {128, 256, 50, 26}, "", 16, 1, 1, 50, 1},
    {"BitBtnAcceptPropertyofElement", "QPushButton", Panel, {192, 256, 120, 26}, "Применить", 16},
    {"BitBtnShowPropertyofElement", "QPushButton", Panel, {320, 256, 112, 26}, "Показать", 16},
};

QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items.join('|');
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        QStringList parts{group->title()};
        for (const auto* button : group->findChildren<QAbstractButton*>())
            parts.append(button->text());
        return parts.join('|');
    }
    if (auto* pane = qobject_cast<toolkit::TextPane*>(const_cast<QWidget*>(widget)))
        return pane->text();
    return {};
}

class DesignedLayout : public ::testing::TestWithParam<DesignedControl> {
protected:
    // Built alone, so that the design values are seen before the window
    // sets its start values.
    void SetUp() override {
        clientArea.setFont(QFont("Courier New", -1));
        QFont font = clientArea.font();
        font.setPixelSize(16);
        clientArea.setFont(font);
        ui::BuildControls(&clientArea);
    }
    QWidget clientArea;
};

TEST_P(DesignedLayout, PlacesTheControlAsDesigned) {
    const DesignedControl& design = GetParam();
    const auto* widget = clientArea.findChild<QWidget*>(design.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits(design.kind)) << widget->metaObject()->className();
    const QWidget* parent = widget->parentWidget();
    EXPECT_EQ(parent == &clientArea ? QString() : parent->objectName(), QString(design.parent));
    EXPECT_EQ(widget->geometry(), design.geometry);
    EXPECT_EQ(TextOf(widget), QString(design.text));
    EXPECT_EQ(widget->font().pixelSize(), design.fontPixels);

    if (const auto* spin = qobject_cast<const QSpinBox*>(widget)) {
        EXPECT_EQ(spin->minimum(), design.minimum);
        EXPECT_EQ(spin->maximum(), design.maximum);
        EXPECT_EQ(spin->singleStep(), design.step);
        EXPECT_EQ(spin->value(), design.value);
    } else if (const auto* real = qobject_cast<const QDoubleSpinBox*>(widget)) {
        EXPECT_DOUBLE_EQ(real->minimum(), design.minimum);
        EXPECT_DOUBLE_EQ(real->maximum(), design.maximum);
        EXPECT_DOUBLE_EQ(real->singleStep(), design.step);
        EXPECT_EQ(real->decimals(), design.decimals);
        EXPECT_DOUBLE_EQ(real->value(), design.value);
    } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->currentIndex(), design.value);
    } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        EXPECT_EQ(box->isChecked(), design.value != 0);
    } else if (const auto* group = qobject_cast<const toolkit::RadioGroup*>(widget)) {
        EXPECT_EQ(group->itemIndex(), design.value);
    } else if (const auto* pane = qobject_cast<const QPlainTextEdit*>(widget)) {
        EXPECT_TRUE(pane->isReadOnly());
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, DesignedLayout, ::testing::ValuesIn(Design),
                         [](const auto& info) { return std::string(info.param.name); });

using BaseWindow = BaseWindowTest;

TEST_F(BaseWindow, HasItsCaptionFontAndFixedClientArea) {
    EXPECT_EQ(window->objectName(), "Base");
    EXPECT_EQ(window->windowTitle(), "Кварнелис");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->font().family(), "Courier New");
    EXPECT_EQ(window->font().pixelSize(), 16);
    EXPECT_TRUE(window->font().fixedPitch());

    window->show();
    QApplication::processEvents();
    const QWidget* clientArea = window->centralWidget();
    EXPECT_EQ(clientArea->size(), QSize(800, 481));
    EXPECT_EQ(clientArea->y(), window->menuBar()->height());
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the border cannot be dragged";
    EXPECT_EQ(window->size(), QSize(800, 481 + window->menuBar()->height()));
    EXPECT_EQ(window->pos(), QPoint(306, 165));
}

TEST_F(BaseWindow, ShowsFourToolbarButtonsWithTheirHintsAndPictures) {
    const auto* toolBar = Find<QToolBar>("ToolBar1");
    window->show();
    QApplication::processEvents();
    struct Place {
        const char* name;
        int left;
        const char* hint;
    };
    const Place places[] = {
        {"ToolButtonStart", 3, "Выполнить расчет"},
        {"ToolButton1", 39, ""},
        {"ToolButtonShowListofElements", 49, "Показать введённые данные"},
        {"ToolButton2", 85, ""},
        {"ToolButtonCheckedScheme", 95, "Проверить на ошибки"},
        {"ToolButton4", 131, ""},
        {"ToolButtonResetState", 141, "Очистка введённых данных"},
        {"ToolButton5", 177, ""},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const auto* widget = toolBar->findChild<QWidget*>(place.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->x(), place.left);
        if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
            EXPECT_EQ(button->toolTip(), place.hint);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_EQ(button->iconSize(), QSize(32, 32));
            EXPECT_FALSE(button->icon().pixmap(32, 32).isNull());
            EXPECT_EQ(button->icon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64))
                << "sharp at double density";
        } else {
            EXPECT_EQ(widget->width(), 10);
            EXPECT_STREQ(place.hint, "");
        }
    }
}

TEST_F(BaseWindow, HasItsMenuTree) {
    QStringList bar;
    for (const QAction* action : window->menuBar()->actions())
        bar.append(action->menu()->objectName() + " " + action->text());
    EXPECT_EQ(bar, (QStringList{"Menu1 Программа", "Menu3 Параметры", "Menu2 Справка"}));

    const auto entries = [&](const char* menu) {
        QStringList texts;
        for (const QAction* action : Find<QMenu>(menu)->actions()) {
            const QString name =
                action->menu() ? action->menu()->objectName() : action->objectName();
            texts.append(name + " " + action->text() + (action->icon().isNull() ? "" : " picture") +
                         (action->isChecked() ? " checked" : ""));
        }
        return texts;
    };
    EXPECT_EQ(entries("Menu1"), QStringList{"Menu11 Выход picture"});
    EXPECT_EQ(entries("Menu3"), QStringList{"Menu31 Отклонение напряженния picture"});
    EXPECT_EQ(entries("Menu31"), (QStringList{"Menu311 5% checked", "Menu312 10%", "Menu313 15%"}));
    EXPECT_EQ(entries("Menu2"),
              (QStringList{"Menu21 Инструкция picture", "Menu22 О программе picture"}));
}

TEST_F(BaseWindow, ChainsTheFocusInTabOrder) {
    window->show();
    QApplication::processEvents();
    // The named control a focus stop belongs to: a spin edit's line edit
    // stands for the spin edit, a radio button for its group.
    const auto owner = [](QWidget* widget) -> QString {
        for (; widget; widget = widget->parentWidget()) {
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
                return widget->objectName();
        }
        return {};
    };
    const QStringList expected{
        "RadioGroupofMaterial",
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
    QWidget* start = Find<QWidget>("FloatSpinEditLengthofLine");
    QStringList order;
    QWidget* widget = start;
    do {
        widget = widget->nextInFocusChain();
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) {
            const QString name = owner(widget);
            if (!name.isEmpty() && !order.contains(name))
                order.append(name);
        }
    } while (widget != start);
    // Rotate so that the walk starts where the design does.
    const qsizetype first = order.indexOf(expected.first());
    ASSERT_GE(first, 0);
    order = order.mid(first) + order.mid(0, first);
    EXPECT_EQ(order, expected);
}

TEST_F(BaseWindow, PressesApplyOnEnterThatNoControlTakes) {
    window->show();
    QApplication::processEvents();
    auto* power = Spin("SpinEditPowerofSink");
    power->setFocus();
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
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
} // namespace kvarnelis::testing
