#pragma once

#include "line_output.h"

namespace kvarnelis::toolkit {
class TextPane;
}

namespace kvarnelis::ui {

// Hands the core's listings to the window's two text panes and its messages
// to the message box.
class PaneOutput : public LineOutput {
public:
    PaneOutput(toolkit::TextPane* listofElement, toolkit::TextPane* listofAnswer);

    void ReplacePaneText(Pane pane, std::string_view text) override;
    void AddPaneLine(Pane pane, std::string_view line) override;
    void ShowMessage(std::string_view text) override;

private:
    toolkit::TextPane* PaneFor(Pane pane) const;

    toolkit::TextPane* listofElement_;
    toolkit::TextPane* listofAnswer_;
};

} // namespace kvarnelis::ui
