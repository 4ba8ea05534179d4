// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>

class QWidget;

namespace kvarnelis::toolkit {

// A spin edit's line edit takes Ctrl+Z and the redo keys for its own
// undoing of the text typed. Given to field, the keys go to the window's
// commands instead, whether these are enabled or not: the window's undo
// takes back the typing as one step of the line, and a field's own undo
// beside it would change the line behind the window's back.
void LeaveKeysToWindow(QWidget* field, const QList<QKeySequence>& keys);

} // namespace kvarnelis::toolkit
