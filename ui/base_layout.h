// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program_name.h"

#include "core/wire_tables.h"
#include "ui/base_widgets.h"

#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kvarnelis::ui {

// The client area below the menu bar, px.
inline constexpr QSize ClientAreaSize{800, 481};
// Where the two text panes stand in a client area of this size: as designed
// at the designed size; in a larger one the extra width goes to the result
// pane, and the extra height is shared, the input listing growing down and
// the result pane, below it, growing down with it. The editor keeps its place.
struct PaneGeometry {
    QRect listofElement;
    QRect listofAnswer;
};
PaneGeometry PanesFor(QSize clientArea);

// The window's top-left corner on the screen, px.
inline constexpr QPoint DesignedPosition{306, 165};
// The window font, px; controls without a size of their own inherit it.
inline constexpr int WindowFontPixels = 16;

enum class ControlKind {
    ToolBar,
    Panel,
    TextPane,
    SpinEdit,
    FloatSpinEdit,
    Label,
    DropDownList,
    RadioGroup,
    CheckBox,
    Button,
};

// The texts of the layout are the program's own, each as it has always been
// shown, spelling included ("Отклонение напряженния", "Мощность приемника"):
// they are deliberate, and users and their documents know them so.

// One control of the window as designed. Geometry is relative to the
// parent's top left; the parent is the client area when none is named. Tab
// orders count within the parent.
struct ControlLayout {
    QString name;
    ControlKind kind;
    QString parent = {};
    QRect geometry = {};
    int tabOrder = -1; // -1: takes no part in the tab order
    QString caption = {};
    QString hint = {};
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    int decimals = 0;
    double value = 0;   // the start value; a list's or a group's selected item; 1 checks a box
    int fontPixels = 0; // 0: the window font
    QStringList items = {};
    QString glyph = {}; // picture of a button
    QString buddy = {}; // a label: the control it names, for the keyboard and screen readers
    QString accessibleName = {}; // what a screen reader calls a control that no label names
    ControlSlot slot = {};       // where the handlers find it; none for a label or a panel
};

// Every control of the window, parents before their children.
const std::vector<ControlLayout>& BaseControls();

class TBase;
// What a command of the toolbar or the menu does: a handler of the window.
// A new command is its row here, naming its handler, and the handler.
using CommandHandler = void (TBase::*)();

// One place of the toolbar, left to right: a button or, without a picture,
// a separator. The buttons sit back to back from a 3 px edge, so that they
// land at the lefts 3, 49, 95 and 141 px.
struct ToolbarPlace {
    QString name;
    QString hint = {};
    int picture = -1; // index into ImageList1
    // The key of the button's command, anywhere in the window. The button's
    // command is an action of this name + "Action", for the key and the
    // button alike.
    QKeySequence shortcut = {};
    CommandHandler handler = nullptr; // none for a separator
};
inline constexpr int ToolbarSeparatorWidth = 10; // px
inline constexpr QSize ToolbarButtonSize{36, 32};
inline constexpr QSize ToolbarPictureSize{32, 32};
const std::vector<ToolbarPlace>& ToolbarPlaces();

// The toolbar pictures, indexed as ToolbarPlace::picture.
const QStringList& ImageList1();

// One entry of the main menu: a menu when it has entries under it, a
// separator line, or a command. Entries are listed parents first, in menu
// order.
enum class StackCommand { None, Undo, Redo };

struct MenuEntry {
    QString name;
    QString caption;
    QString parent = {}; // empty: on the menu bar
    QString picture = {};
    bool checkable = false; // a command that can carry a check mark
    bool checkMark = false; // carried at start
    QKeySequence shortcut = {};
    QKeySequence otherShortcut = {}; // a second key for the same command
    bool separator = false;
    CommandHandler handler = nullptr;
    QAction* BaseWidgets::*slot = nullptr; // a command the handlers reach
    // Undo or redo: the undo stack makes the command, which names the step.
    StackCommand stackCommand = StackCommand::None;
};
const std::vector<MenuEntry>& MenuEntries();

// The object name of the deviation menu's item for Deviations[index]:
// Menu311, Menu312, Menu313.
QString DeviationItemName(std::size_t index);

// The items of RadioGroupofMaterial are the materials in their order.
inline constexpr int CopperItem = static_cast<int>(Material::Copper);
inline constexpr int AluminiumItem = static_cast<int>(Material::Aluminium);
inline constexpr int OtherMaterialItem = static_cast<int>(Material::Other);
constexpr int MaterialItem(Material material) {
    return static_cast<int>(material);
}
// The material of an item; none for no item chosen.
std::optional<Material> ItemMaterial(int item);

// What the two text panes say before anything is listed in them.
inline const char* const ElementListPrompt = "Здесь будут отображены введенные данные";
inline const char* const AnswerListPrompt = "Здесь будет выведен результат вычислений";

// The application icon.
inline const char* const ApplicationIcon = ":/pictures/kvarnelis.png";

} // namespace kvarnelis::ui
