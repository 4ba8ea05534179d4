// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "selection/gauge_selection.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kvarnelis::ui {

class GaugeProposalModel;

// "Подбор сечений": the cross-sections the check passes with, for the
// line as it stands, worked out again whenever an option changes. The
// search runs beside the window, which stays live: on some long lines the
// exact search takes seconds, and the user may change an option or close
// the dialog meanwhile.
class GaugeSelectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit GaugeSelectionDialog(const LineState& line, QWidget* parent = nullptr);
    ~GaugeSelectionDialog() override;

    // The proposal on show; "Применить" is enabled only when it passes and
    // no search is under way.
    const GaugeProposal& proposal() const;
    bool searching() const;

signals:
    // A search has ended and its proposal is on show.
    void proposalShown();

private:
    void Propose();
    SelectionOptions Options() const;
    void ShowProposal();
    void ShowSearching();

    std::shared_ptr<std::atomic<bool>> stop_; // of the search under way
    bool searching_ = false;                  // until its answer is on show
    QFutureWatcher<GaugeProposal> search_;

    LineState line_;
    QRadioButton* uniform_;
    QRadioButton* perSection_;
    QComboBox* smallest_;
    QCheckBox* tapered_;
    QComboBox* maxSizes_;
    QDoubleSpinBox* margin_;
    QCheckBox* rateCurrent_;
    QTableView* table_;
    GaugeProposalModel* model_;
    QLabel* summary_;
    QProgressBar* progress_;
    QPushButton* apply_;
};

} // namespace kvarnelis::ui
