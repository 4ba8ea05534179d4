// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_changes.h"

#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "linetable/spreadsheet_text.h"
#include "linetable/table_block.h"
#include "toolkit/message_box.h"
#include "ui/line_table_model.h"

namespace kvarnelis::ui {

// Turns edits made in the table's window into steps of the document's history. Each entry point
// first returns if detached_ is set, then checks what it was given or tries it on a copy of the
// line, and shows a message if it is refused. Edits of elements that pass go through Change with
// the range of elements they may touch, while line texts go to the document directly. Every notice
// carries by_, so a listener can tell who made the change.
TableChanges::TableChanges(Document& document, const QObject* by,
                           std::function<double()> otherResistivity, std::string decimalSeparator)
    : document_(document)
    , by_(by)
    , otherResistivity_(std::move(otherResistivity))
    , decimalSeparator_(std::move(decimalSeparator)) {}

// `named` is the one element a step is about; paste and fill pass none. Callbacks capture their
// caller's locals by reference and some move from them, so they must run once and before this
// returns.
void TableChanges::Change(LineStep step, std::optional<int> named, int first, int last,
                          const std::function<void(LineState&)>& change) {
    // Each change of the table is a step of its own, apart from any typing.
    document_.EndTypingRun();
    document_.Change(step, change, {.element = named, .first = first, .last = last, .by = by_});
    document_.EndTypingRun();
}

// An element's name gives the ElementName step only where that element is already entered. On one
// not yet entered, the same typing is an Element step.
void TableChanges::EditCell(int k, TableColumn column, const CellEntry& value) {
    if (detached_)
        return;
    if (const auto* name = std::get_if<std::string>(&value)) {
        if (const auto fault = LineTextFault(*name, MaxElementNameLength)) {
            toolkit::ShowMessage(QStringLiteral("Название не подходит: %1")
                                     .arg(toolkit::Sentence(QString::fromStdString(*fault))));
            return;
        }
    }
    const LineState& line = document_.line();
    LineState edited = line;
    // Qualified, since the plain name would find this member. Working on a copy leaves `line` as
    // it was for the comparison below, which checks Calculated beside the inputs so that a change
    // in either is recorded.
    kvarnelis::EditCell(edited, k, column, value, otherResistivity_());
    // A value typed over itself changes nothing, the editor included.
    if (InputOf(edited) == InputOf(line) && edited.Calculated == line.Calculated)
        return;
    // What the calculation does not read, on an entered element, leaves the
    // results as they were.
    const LineStep step = !RowOf(column).calculated && line.EnteredElement[k]
                              ? LineStep::ElementName
                              : LineStep::Element;
    Change(step, k, k, k, [&](LineState& state) { state = std::move(edited); });
}

void TableChanges::Paste(const QString& text, int k, int column) {
    if (detached_)
        return;
    LineState pasted = document_.line();
    // A block that fails partway leaves its traces only in the copy, which is dropped.
    const auto fault = PasteBlock(pasted, SplitRows(text.toStdString(), '\t'), k, column,
                                  otherResistivity_(), decimalSeparator_);
    if (fault) {
        toolkit::ShowMessage(QString::fromStdString(*fault));
        return;
    }
    Change(LineStep::TablePaste, std::nullopt, k, MaxElements,
           [&](LineState& state) { state = std::move(pasted); });
}

void TableChanges::RowCommand(kvarnelis::RowCommand command, int k) {
    if (detached_)
        return;
    if (const auto refusal = RowCommandRefusal(document_.line(), command, k)) {
        toolkit::ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    using R = kvarnelis::RowCommand;
    // Whatever is neither Insert nor Delete is recorded as a repeat, so a new command needs its
    // own branch here.
    const LineStep step = command == R::Insert   ? LineStep::TableInsert
                          : command == R::Delete ? LineStep::TableDelete
                                                 : LineStep::TableRepeat;
    Change(step, k, k, MaxElements, [&](LineState& state) { DoRowCommand(state, command, k); });
}

void TableChanges::FillDown(const QList<int>& columns, int first, int last) {
    if (detached_)
        return;
    // Read once, so every column is filled with the same resistivity.
    const double other = otherResistivity_();
    Change(LineStep::TableFill, std::nullopt, first, last, [&](LineState& state) {
        for (const int column : columns)
            kvarnelis::FillDown(state, ColumnAt(state, column), first, last, other);
    });
}

bool TableChanges::SetLineText(LineText field, const QString& text) {
    // True although nothing is stored: on false the window would refresh its fields from the
    // document.
    if (detached_)
        return true;
    const std::string typed = text.toStdString();
    if (const auto fault = LineTextFault(typed)) {
        toolkit::ShowMessage(
            QStringLiteral("%1 не подходит: %2")
                .arg(LineTextSubject(field), toolkit::Sentence(QString::fromStdString(*fault))));
        return false;
    }
    document_.EndTypingRun();
    document_.Change(StepOf(field), [&](LineState& state) { LineTextOf(state, field) = typed; },
                     {.by = by_});
    return true;
}

} // namespace kvarnelis::ui
