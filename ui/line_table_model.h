// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "core/line_steps.h"
#include "document/document.h"
#include "linetable/table_columns.h"
#include "linetable/table_edits.h"
#include "ui/table_changes.h"

#include <QAbstractTableModel>
#include <QString>

namespace kvarnelis::ui {

// A line's text as its field is labelled at the head of the table, and as
// a message names it.
QString LineTextLabel(LineText field);
QString LineTextSubject(LineText field);

// Rows 1..N of the line, one per element, its input and its results; the
// input of an editable row is edited as the window's editor would.
class LineTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    LineTableModel(const Document& document, TableChanges& changes, QString decimalSeparator,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The line has changed: rows come and go with N, every cell is shown anew,
    // and a change of the method or the protection changes the columns.
    void Refresh();

    bool threePhase() const { return line().Calculation.system == SupplySystem::ThreePhase; }

    // What column `section` shows, 0..columnCount() - 1.
    TableColumn column(int section) const {
        return TableColumns(layout_)[static_cast<std::size_t>(section)];
    }

    // Where column is shown; -1 where it is not.
    int section(TableColumn column) const { return ColumnIndex(layout_, column); }

    // The drop-down of the neutral's cross-section starts with "as the
    // phase's", then GaugeList.
    static constexpr int NeutralAsPhaseItem = 0;
    // The drop-down of the wire starts with "—", none, then the catalogue's
    // marks: the item of a mark, 0 for none or one the catalogue lacks.
    static int WireItemOf(const std::string& mark);

private:
    const LineState& line() const { return document_.line(); }

    const Document& document_;
    TableChanges& changes_;
    std::string decimalSeparator_;
    int rows_ = 0;
    TableLayout layout_;         // of the columns shown
    std::vector<bool> problems_; // the rows the check marks, by ProblemRows
};

} // namespace kvarnelis::ui
