// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_check.h"
#include "core/line_state.h"
#include "selection/gauge_selection.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kvarnelis {

// The columns of a proposal's table, a row for each section 1..N.
enum class ProposalColumn {
    Section,
    Material,
    Length,
    GaugeNow,
    GaugeProposed,
    Current,
    Permissible,
    Decided,
};
inline constexpr int ProposalColumnCount = 8;

QString ProposalTitle(ProposalColumn column);

// What decided a section's size, as "Что определило" says it.
QString ReasonText(ThinnerFails reason);
inline constexpr ThinnerFails Reasons[] = {ThinnerFails::Smallest, ThinnerFails::Taper,
                                           ThinnerFails::Heat,     ThinnerFails::Overload,
                                           ThinnerFails::Voltage,  ThinnerFails::FaultCurrent,
                                           ThinnerFails::SizeCount};

// The cell of section `row` + 1, numbers in the user's locale.
QString ProposalCell(const LineState& line, const GaugeProposal& proposal, int row,
                     ProposalColumn column);

// Whether the cell holds words, set to the left, rather than a number.
bool ProposalCellIsWords(const GaugeProposal& proposal, int row, ProposalColumn column);

// What the check still finds on the line as the proposal leaves it, with
// the In proposed: on the thickest wire everywhere where nothing was found.
std::vector<CheckFinding> ProposedFindings(const LineState& line, const GaugeProposal& proposal);
// Whether a choice was found and the line it leaves passes the check.
bool ProposalPasses(const LineState& line, const GaugeProposal& proposal);

// The summary under the table: the lowest voltage against the limit and
// the conductor now and as proposed; or, when nothing passes, what stays
// wrong with the thickest wire.
QString SelectionSummary(const LineState& line, const GaugeProposal& proposal);

} // namespace kvarnelis
