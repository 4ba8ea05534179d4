// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace kvarnelis {

// The two read-only text panes of the window.
enum class Pane {
    ListofElement, // input listing
    ListofAnswer,  // result listing
};

// Everything the commands need of the window: a pane's whole text, and a
// message shown where the command calls for one.
class LineOutput {
public:
    virtual ~LineOutput() = default;
    virtual void SetPaneText(Pane pane, std::string_view text) = 0;
    virtual void ShowMessage(std::string_view text) = 0;
};

} // namespace kvarnelis
