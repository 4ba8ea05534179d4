#include "pane_output.h"

#include "message_box.h"
#include "text_pane.h"

namespace kvarnelis::ui {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PaneOutput::PaneOutput(toolkit::TextPane* listofElement, toolkit::TextPane* listofAnswer)
    : listofElement_(listofElement)
    , listofAnswer_(listofAnswer) {}

void PaneOutput::ReplacePaneText(Pane pane, std::string_view text) {
    PaneFor(pane)->replaceText(FromUtf8(text));
}

void PaneOutput::AddPaneLine(Pane pane, std::string_view line) {
    PaneFor(pane)->addLine(FromUtf8(line));
}

void PaneOutput::ShowMessage(std::string_view text) {
    toolkit::ShowMessage(FromUtf8(text));
}

toolkit::TextPane* PaneOutput::PaneFor(Pane pane) const {
    return pane == Pane::ListofElement ? listofElement_ : listofAnswer_;
}

} // namespace kvarnelis::ui
