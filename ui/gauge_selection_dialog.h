// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/gauge_selection.h"
#include "core/line_state.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kvarnelis::ui {

class GaugeProposalModel;

// "Подбор сечений": the cross-sections the check passes with, for the
// line as it stands, worked out again whenever an option changes.
class GaugeSelectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit GaugeSelectionDialog(const LineState& line, QWidget* parent = nullptr);

    // The proposal on show; "Применить" is enabled only when it passes.
    const GaugeProposal& proposal() const;

private:
    void Propose();

    LineState line_;
    QRadioButton* uniform_;
    QRadioButton* perSection_;
    QComboBox* smallest_;
    QTableView* table_;
    GaugeProposalModel* model_;
    QLabel* summary_;
    QPushButton* apply_;
};

// The summary under the table: the lowest voltage against the limit and
// the conductor now and as proposed; or, when nothing passes, what stays
// wrong with the thickest wire.
QString SelectionSummary(const LineState& line, const GaugeProposal& proposal);

} // namespace kvarnelis::ui
