// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_steps.h"
#include "document/document.h"
#include "linetable/column_rows.h"
#include "linetable/table_edits.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace kvarnelis::ui {

// The table's changes of the line, each one step of the document's history
// made by the table's window: a cell edited, a block pasted, a row command,
// a fill down, a text of the line. A change the line refuses is said in a
// message and changes nothing.
class TableChanges {
public:
    // `by` is the table's window, as the notices name it. `otherResistivity`
    // reads the main window's field for another material (Ohm·mm²/m), which
    // a cell's "другой" takes.
    TableChanges(Document& document, const QObject* by, std::function<double()> otherResistivity,
                 std::string decimalSeparator);

    void EditCell(int k, TableColumn column, const CellEntry& value);
    void Paste(const QString& text, int k, int column);
    void RowCommand(kvarnelis::RowCommand command, int k);
    // Rows first..last of each column, first's value down.
    void FillDown(const QList<int>& columns, int first, int last);
    // One of the line's texts (LineTextOf), as typed; false, with a
    // message, when it does not fit.
    bool SetLineText(LineText field, const QString& text);

    // The document is going: nothing reaches it any more, not even the text
    // a field hands over as the focus leaves it while the windows close.
    void Detach() { detached_ = true; }

private:
    void Change(LineStep step, std::optional<int> named, int first, int last,
                const std::function<void(LineState&)>& change);

    Document& document_;
    const QObject* by_;
    std::function<double()> otherResistivity_;
    std::string decimalSeparator_;
    bool detached_ = false;
};

} // namespace kvarnelis::ui
