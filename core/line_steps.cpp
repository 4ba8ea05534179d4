// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_steps.h"

#include "core/element.h"
#include "core/element_entry.h"

#include <utility>

namespace kvarnelis {

// Takes the line's input out of a LineState as one value, puts such a value back, and ties each
// line text to its field and to the step that edits it. InputsOf and PutBack name the same fields,
// so a field added to LineInputs outside Element needs a line in both, or undo would leave it
// behind. PutBack ends by marking the results stale, unless the step is one that leaves them
// current.
LineInputs InputsOf(const LineState& state) {
    LineInputs inputs{.VoltageofLine = state.VoltageofLine,
                      .NumberofSink = state.NumberofSink,
                      .DeviationofVoltage = state.DeviationofVoltage,
                      .DoubleLength = state.DoubleLength,
                      .Elements = {},
                      .EnteredElement = state.EnteredElement,
                      .Calculation = state.Calculation,
                      .DataEntered = state.DataEntered,
                      .LineTitle = state.LineTitle,
                      .LineObject = state.LineObject,
                      .Project = state.Project};
    // All MaxElements places are copied, not just the first NumberofSink, so values held past the
    // end of the line come back too. Place 0 keeps its default.
    for (int k = 1; k <= MaxElements; ++k)
        inputs.Elements[k] = ElementAt(state, k);
    return inputs;
}

void PutBack(LineState& state, const LineInputs& inputs, LineStep step) {
    state.VoltageofLine = inputs.VoltageofLine;
    state.NumberofSink = inputs.NumberofSink;
    state.DeviationofVoltage = inputs.DeviationofVoltage;
    state.DoubleLength = inputs.DoubleLength;
    for (int k = 1; k <= MaxElements; ++k)
        StoreElement(state, k, inputs.Elements[k]);
    // Assigned after the StoreElement loop, so the snapshot's flags stand last whatever storing an
    // element does to them.
    state.EnteredElement = inputs.EnteredElement;
    state.Calculation = inputs.Calculation;
    state.DataEntered = inputs.DataEntered;
    state.LineTitle = inputs.LineTitle;
    state.LineObject = inputs.LineObject;
    state.Project = inputs.Project;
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
        // CheckedBy leaves the switch for the return below, so every path returns; without a
        // default label a compiler can warn of a new LineText.
        break;
    }
    return LineStep::CheckedBy;
}

std::string& LineTextOf(LineState& state, LineText text) {
    // std::as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is valid because state came in non-const.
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
