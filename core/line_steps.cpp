// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_steps.h"

#include "core/element_entry.h"

#include <utility>

namespace kvarnelis {

// Applies undo and redo to the line's input, and maps each of the line's texts to the step that
// edits it and to the field that holds it. PutBack uses the step only to decide whether the stored
// results still stand.
void PutBack(LineState& state, const LineInput& input, LineStep step) {
    // Only the input part is assigned, so the stored results and NumberofElement stay in place.
    static_cast<LineInput&>(state) = input;
    if (!LeavesResults(step))
        MarkResultsStale(state);
}

LineStep StepOf(LineText text) {
    switch (text) {
    case LineText::Title:
        return LineStep::LineTitle;
    case LineText::Object:
        return LineStep::LineObject;
    case LineText::Organisation:
        return LineStep::Organisation;
    case LineText::ProjectCode:
        return LineStep::ProjectCode;
    case LineText::DesignedBy:
        return LineStep::DesignedBy;
    case LineText::CheckedBy:
        break;
    }
    return LineStep::CheckedBy;
}

std::string& LineTextOf(LineState& state, LineText text) {
    // as_const picks the const overload, without which this would call itself; the state came in
    // non-const, so the cast may drop the const.
    return const_cast<std::string&>(LineTextOf(std::as_const(state), text));
}

const std::string& LineTextOf(const LineState& state, LineText text) {
    switch (text) {
    case LineText::Title:
        return state.LineTitle;
    case LineText::Object:
        return state.LineObject;
    case LineText::Organisation:
        return state.Project.organisation;
    case LineText::ProjectCode:
        return state.Project.projectCode;
    case LineText::DesignedBy:
        return state.Project.designedBy;
    case LineText::CheckedBy:
        break;
    }
    return state.Project.checkedBy;
}

bool TypedInOneField(LineStep step) {
    return step == LineStep::Supply || step == LineStep::Receivers;
}

} // namespace kvarnelis
