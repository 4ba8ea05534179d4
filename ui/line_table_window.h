// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/line_table_model.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QLineEdit;
class QTableView;

namespace kvarnelis::ui {

// "Таблица линии": every element and its results at a glance, edited and
// pasted as in a spreadsheet. A window of its own beside the main one.
class LineTableWindow : public QWidget {
    Q_OBJECT

public:
    // It follows every change of the document's line and makes its own
    // changes there. `otherResistivity` reads the main window's field for
    // another material (Ohm·mm²/m), which a cell's "другой" takes.
    LineTableWindow(Document& document, std::function<double()> otherResistivity,
                    const QString& decimalSeparator, QWidget* parent = nullptr);

    // The document is going: nothing typed reaches it any more, not even
    // the text a field hands over as the focus leaves it while the windows
    // close.
    void Detach();

    QTableView* view() const { return view_; }
    LineTableModel* model() const { return model_; }
    TableChanges& changes() { return changes_; }

    // The selected cells as tab-separated text with the decimal comma, as
    // a spreadsheet in a Russian locale reads it.
    QString SelectedText() const;

private:
    QAction* AddCommand(const char* name, const QString& caption, const QKeySequence& key);
    // Every column as wide as its title and its widest cell.
    void SizeColumns();
    // The width a cell of the view needs for text, with the problem mark
    // before it or without.
    int CellWidth(const QString& text, bool marked) const;
    void Copy();
    void Paste();
    void RowCommandOnCurrent(RowCommand command);
    void FillDown();
    int CurrentElement() const;

    // A field of one of the line's texts, and which text it edits.
    struct TextField {
        QLineEdit* edit;
        LineText field;
    };
    TextField TextEdit(const char* name, LineText field);
    // The line as the document holds it now.
    void Refresh();

    const Document& document_;
    TableChanges changes_;
    std::string decimalSeparator_;
    LineTableModel* model_;
    QTableView* view_;
    std::array<TextField, 6> texts_;
};

} // namespace kvarnelis::ui
