// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_output.h"

#include <string>
#include <vector>

namespace kvarnelis::tests {

// Keeps what a command handed the window: the panes' texts, every message in
// order, and the order of all calls.
class RecordingOutput : public LineOutput {
public:
    void SetPaneText(Pane pane, std::string_view text) override {
        (pane == Pane::ListofElement ? elementText : answerText) = text;
        calls.push_back(pane == Pane::ListofElement ? "elements" : "answer");
    }
    void ShowMessage(std::string_view text) override {
        messages.emplace_back(text);
        calls.push_back("message");
    }

    std::string elementText;
    std::string answerText;
    std::vector<std::string> messages;
    std::vector<std::string> calls;
};

} // namespace kvarnelis::tests
