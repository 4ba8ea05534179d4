// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;
class QWidget;

namespace kvarnelis::ui {

// Creates every control of BaseControls on the client area, each named,
// placed, captioned and ranged as designed, the toolbar with its buttons,
// and the tab order.
void BuildControls(QWidget* clientArea);

// Creates the menus and commands of MenuEntries on the menu bar.
void BuildMenu(QMenuBar* menuBar);

} // namespace kvarnelis::ui
