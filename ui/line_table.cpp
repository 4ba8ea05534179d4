// SPDX-License-Identifier: GPL-3.0-or-later
// The line as a table: its window and its edits as steps of the line.

#include "ui/tbase.h"

#include "toolkit/placement.h"
#include "ui/line_table_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QUndoStack>

#include <algorithm>

namespace kvarnelis::ui {

void TBase::MenuLineTableClick() {
    if (!tableWindow_) {
        tableWindow_ = new LineTableWindow(
            *document_, [this] { return FloatSpinEditofRandomMaterial->value(); },
            QString::fromStdString(decimalSeparator_), this);
        // The program's commands work from the table's window too, by the
        // same keys.
        tableWindow_->addActions(CommandsWithKeys());
        toolkit::MoveBeside(*tableWindow_, *this);
    }
    tableWindow_->show();
    tableWindow_->raise();
    tableWindow_->activateWindow();
}

QList<QAction*> TBase::CommandsWithKeys() const {
    QList<QAction*> commands;
    // The search goes through all levels, so commands in nested menus are found too. The toolbar
    // must already exist when this is called.
    for (QObject* owner :
         {static_cast<QObject*>(menuBar()), static_cast<QObject*>(findChild<QToolBar*>())}) {
        for (QAction* command : owner->findChildren<QAction*>()) {
            if (!command->shortcuts().isEmpty())
                commands << command;
        }
    }
    return commands;
}

void TBase::ShowOtherChange(int first, int last) {
    const Showing showing(showing_);
    ShowLineSettings();
    // A deleted element can leave the number on show past the first element
    // not entered, where the editor never lets it rest.
    const int reach = std::min(lineState().NumberofSink, FirstUnentered(lineState()));
    if (SpinEditPropertyofElement->value() > reach)
        SpinEditPropertyofElement->setValue(reach);
    // The editor shows the new values of the element on show, if they
    // changed; any other element's fields it leaves alone.
    const int shown = SpinEditPropertyofElement->value();
    if (shown >= first && shown <= last && lineState().EnteredElement[shown])
        ShowPropertyofElement();
}

} // namespace kvarnelis::ui
