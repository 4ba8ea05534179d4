// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gauge_proposal_model.h"

namespace kvarnelis::ui {

// Presents a gauge proposal to Qt views as a flat, read-only table. setProposal swaps the whole
// proposal, and cell texts are worked out from it and the line at each request, with nothing
// cached.
GaugeProposalModel::GaugeProposalModel(const LineState& line, QObject* parent)
    : QAbstractTableModel(parent)
    , line_(line) {}

void GaugeProposalModel::setProposal(GaugeProposal proposal) {
    // The row count may change with the proposal, so the swap stands inside a reset: views then
    // drop their old indexes and ask again.
    beginResetModel();
    proposal_ = std::move(proposal);
    endResetModel();
}

int GaugeProposalModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(proposal_.sections.size());
}

int GaugeProposalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ProposalColumnCount;
}

QVariant GaugeProposalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= ProposalColumnCount)
        return {};
    return ProposalTitle(static_cast<ProposalColumn>(section));
}

QVariant GaugeProposalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const auto column = static_cast<ProposalColumn>(index.column());
    if (role == Qt::TextAlignmentRole) {
        // Words are aligned left and other cells right, so that figures line up.
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (ProposalCellIsWords(proposal_, index.row(), column) ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role != Qt::DisplayRole)
        return {};
    return ProposalCell(line_, proposal_, index.row(), column);
}

} // namespace kvarnelis::ui
