#pragma once

#include <string_view>

namespace kvarnelis {

// The two read-only text panes of the window.
enum class Pane {
    ListofElement, // input listing
    ListofAnswer,  // result listing
};

// Everything the calculation core needs of the window: the routines empty a
// pane before its first line, add lines in listing order, and show a message
// where the procedure calls for one.
class LineOutput {
public:
    virtual ~LineOutput() = default;
    virtual void ReplacePaneText(Pane pane, std::string_view text) = 0;
    virtual void AddPaneLine(Pane pane, std::string_view line) = 0;
    virtual void ShowMessage(std::string_view text) = 0;
};

} // namespace kvarnelis
