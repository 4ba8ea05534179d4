// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;
class QUndoStack;
class QWidget;

namespace kvarnelis::ui {

struct BaseWidgets;

// Creates every control of BaseControls on the client area, each named,
// placed, captioned and ranged as designed, the toolbar with its buttons,
// and the tab order; hands each control with a slot back in widgets.
void BuildControls(QWidget* clientArea, BaseWidgets& widgets);

// Creates the menus and commands of MenuEntries on the menu bar and hands
// the commands back in widgets; undo and redo are history's.
void BuildMenu(QMenuBar* menuBar, BaseWidgets& widgets, QUndoStack& history);

} // namespace kvarnelis::ui
