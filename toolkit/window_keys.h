// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>

class QWidget;

namespace kvarnelis::toolkit {

// A spin edit's line edit takes Ctrl+Z and the redo keys for its own
// undoing of the text typed, and would take them even with nothing of its
// own to undo. Given to field, the undo keys go to the window's commands
// whenever the field has no typing of its own to undo, and the redo keys
// whenever it has none to redo, whether the commands are enabled or not.
void LeaveKeysToWindow(QWidget* field, const QList<QKeySequence>& undo,
                       const QList<QKeySequence>& redo);

} // namespace kvarnelis::toolkit
