// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_output.h"

namespace kvarnelis::toolkit {
class TextPane;
}

namespace kvarnelis::ui {

// Hands the core's listings to the window's two text panes and its messages
// to the message box.
class PaneOutput : public LineOutput {
public:
    PaneOutput(toolkit::TextPane* listofElement, toolkit::TextPane* listofAnswer);

    void SetPaneText(Pane pane, std::string_view text) override;
    void ShowMessage(std::string_view text) override;

private:
    toolkit::TextPane* listofElement_;
    toolkit::TextPane* listofAnswer_;
};

} // namespace kvarnelis::ui
