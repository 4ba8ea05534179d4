#pragma once

#include "line_output.h"

#include <string>
#include <vector>

namespace kvarnelis::testing {

// Keeps what the core wrote: the panes as a window would show them, every
// message in order, and the order of all calls.
class RecordingOutput : public LineOutput {
public:
    void ReplacePaneText(Pane pane, std::string_view text) override {
        Lines(pane).clear();
        if (!text.empty())
            Lines(pane).emplace_back(text);
        calls.push_back("replace " + Name(pane));
    }
    void AddPaneLine(Pane pane, std::string_view line) override {
        Lines(pane).emplace_back(line);
        calls.push_back("line " + Name(pane));
    }
    void ShowMessage(std::string_view text) override {
        messages.emplace_back(text);
        calls.push_back("message");
    }

    std::vector<std::string>& Lines(Pane pane) {
        return pane == Pane::ListofElement ? elementLines : answerLines;
    }

    std::vector<std::string> elementLines;
    std::vector<std::string> answerLines;
    std::vector<std::string> messages;
    std::vector<std::string> calls;

private:
    static std::string Name(Pane pane) {
        return pane == Pane::ListofElement ? "elements" : "answer";
    }
};

} // namespace kvarnelis::testing
