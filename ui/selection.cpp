// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the cross-sections for the line: the dialog, and its proposal
// taken into the line.

#include "ui/tbase.h"

#include "core/commands.h"
#include "selection/gauge_selection.h"
#include "toolkit/message_box.h"
#include "toolkit/modal_dialog.h"
#include "ui/gauge_selection_dialog.h"

#include <QSpinBox>

namespace kvarnelis::ui {

void TBase::MenuSelectGaugesClick() {
    // It needs what the calculation needs, and says so in the same words.
    if (const auto refusal = SelectionRefusal(lineState())) {
        toolkit::ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    GaugeSelectionDialog dialog(lineState(), this);
    if (toolkit::RunModal(dialog) != QDialog::Accepted || dialog.searching() ||
        !dialog.proposal().found)
        return;
    ChangeLine(LineStep::Selection, [&](LineState& line) {
        ApplyGauges(line, dialog.proposal());
        // As after each element was shown and accepted again: the number
        // held at N, and element N on show.
        SpinEditPropertyofElement->setValue(ElementsInUse(line));
        ShowPropertyofElement();
    });
    ToolButtonStartClick();
}

} // namespace kvarnelis::ui
