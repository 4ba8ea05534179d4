// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "proposal/proposal_text.h"
#include "selection/gauge_selection.h"

#include <QAbstractTableModel>

namespace kvarnelis::ui {

// A selection's proposal as a table, a row for each section 1..N.
class GaugeProposalModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The line is held by reference, so it must outlive the model. A change to it tells the views
    // nothing.
    explicit GaugeProposalModel(const LineState& line, QObject* parent = nullptr);

    // An empty proposal clears the table, leaving no rows but keeping the columns and their
    // titles.
    void setProposal(GaugeProposal proposal);
    // Refers to the model's own proposal, so the next setProposal changes what the caller sees.
    const GaugeProposal& proposal() const { return proposal_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const LineState& line_;
    GaugeProposal proposal_;
};

} // namespace kvarnelis::ui
