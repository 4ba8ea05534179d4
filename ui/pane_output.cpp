// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pane_output.h"

#include "toolkit/message_box.h"
#include "toolkit/text_pane.h"

namespace kvarnelis::ui {

// The panes are kept as plain pointers and not deleted here, so both must outlive the calls to
// SetPaneText.
PaneOutput::PaneOutput(toolkit::TextPane* listofElement, toolkit::TextPane* listofAnswer)
    : listofElement_(listofElement)
    , listofAnswer_(listofAnswer) {}

// Whatever pane is not ListofElement goes to the answer pane.
void PaneOutput::SetPaneText(Pane pane, std::string_view text) {
    (pane == Pane::ListofElement ? listofElement_ : listofAnswer_)
        ->setPlainText(QString::fromUtf8(text));
}

void PaneOutput::ShowMessage(std::string_view text) {
    toolkit::ShowMessage(QString::fromUtf8(text));
}

} // namespace kvarnelis::ui
