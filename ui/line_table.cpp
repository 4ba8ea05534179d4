// SPDX-License-Identifier: GPL-3.0-or-later
// The line as a table: its window and its edits as steps of the line.

#include "ui/tbase.h"

#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "linetable/table_block.h"
#include "toolkit/message_box.h"
#include "toolkit/placement.h"
#include "ui/line_table_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QUndoStack>

#include <algorithm>

namespace kvarnelis::ui {

void TBase::MenuLineTableClick() {
    if (!tableWindow_) {
        tableWindow_ =
            new LineTableWindow(*document_, *this, QString::fromStdString(decimalSeparator_), this);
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
    for (QObject* owner :
         {static_cast<QObject*>(menuBar()), static_cast<QObject*>(findChild<QToolBar*>())}) {
        for (QAction* command : owner->findChildren<QAction*>()) {
            if (!command->shortcuts().isEmpty())
                commands << command;
        }
    }
    return commands;
}

void TBase::ChangeFromTable(LineStep step, std::optional<int> named, int first, int last,
                            const std::function<void(LineState&)>& change,
                            const QString& fileName) {
    EndTypingRun();
    ChangeLine(step,
               [&](LineState& line) {
                   change(line);
                   ShowTableChange(first, last);
               },
               {.element = named, .fileName = fileName});
    EndTypingRun();
}

void TBase::ShowTableChange(int first, int last) {
    ShowLineSettings();
    {
        // A deleted element can leave the number on show past the first
        // element not entered, where the editor never lets it rest.
        const QSignalBlocker blocker(SpinEditPropertyofElement);
        const int reach = std::min(lineState().NumberofSink, FirstUnentered(lineState()));
        if (SpinEditPropertyofElement->value() > reach)
            SpinEditPropertyofElement->setValue(reach);
    }
    // The editor shows the new values of the element on show, if they
    // changed; any other element's fields it leaves alone.
    const int shown = SpinEditPropertyofElement->value();
    if (shown >= first && shown <= last && lineState().EnteredElement[shown])
        ShowPropertyofElement();
}

void TBase::EditTableCell(int k, TableColumn column, const CellEntry& value) {
    if (const auto* name = std::get_if<std::string>(&value)) {
        if (const auto fault = LineTextFault(*name, MaxElementNameLength)) {
            toolkit::ShowMessage(QStringLiteral("Название не подходит: %1")
                                     .arg(toolkit::Sentence(QString::fromStdString(*fault))));
            return;
        }
    }
    LineState edited = lineState();
    EditCell(edited, k, column, value, FloatSpinEditofRandomMaterial->value());
    // A value typed over itself changes nothing, the editor included.
    if (InputOf(edited) == InputOf(lineState()) && edited.Calculated == lineState().Calculated)
        return;
    // A name alone leaves the results as they were.
    const LineStep step = column == TableColumn::Name && lineState().EnteredElement[k]
                              ? LineStep::ElementName
                              : LineStep::Element;
    ChangeFromTable(step, k, k, k, [&](LineState& line) { line = std::move(edited); });
}

void TBase::PasteIntoTable(const QString& text, int k, int column) {
    LineState pasted = lineState();
    const auto fault = PasteBlock(pasted, SplitRows(text.toStdString(), '\t'), k, column,
                                  FloatSpinEditofRandomMaterial->value(), decimalSeparator_);
    if (fault) {
        toolkit::ShowMessage(QString::fromStdString(*fault));
        return;
    }
    ChangeFromTable(LineStep::TablePaste, std::nullopt, k, MaxElements,
                    [&](LineState& line) { line = std::move(pasted); });
}

void TBase::TableRowCommand(RowCommand command, int k) {
    if (const auto refusal = RowCommandRefusal(lineState(), command, k)) {
        toolkit::ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    const LineStep step = command == RowCommand::Insert   ? LineStep::TableInsert
                          : command == RowCommand::Delete ? LineStep::TableDelete
                                                          : LineStep::TableRepeat;
    ChangeFromTable(step, k, k, MaxElements,
                    [&](LineState& line) { DoRowCommand(line, command, k); });
}

void TBase::FillTableDown(const QList<int>& columns, int first, int last) {
    const double other = FloatSpinEditofRandomMaterial->value();
    ChangeFromTable(LineStep::TableFill, std::nullopt, first, last, [&](LineState& line) {
        for (const int column : columns)
            kvarnelis::FillDown(line, ColumnAt(line, column), first, last, other);
    });
}

bool TBase::SetLineText(LineText field, const QString& text) {
    const std::string typed = text.toStdString();
    if (const auto fault = LineTextFault(typed)) {
        toolkit::ShowMessage(
            QStringLiteral("%1 не подходит: %2")
                .arg(LineTextSubject(field), toolkit::Sentence(QString::fromStdString(*fault))));
        return false;
    }
    EndTypingRun();
    ChangeLine(StepOf(field), [&](LineState& line) { LineTextOf(line, field) = typed; });
    return true;
}

} // namespace kvarnelis::ui
