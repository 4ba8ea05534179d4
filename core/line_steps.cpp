// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_steps.h"

#include "core/element_entry.h"

#include <utility>

namespace kvarnelis {

LineInputs InputsOf(const LineState& state) {
    return {.VoltageofLine = state.VoltageofLine,
            .NumberofSink = state.NumberofSink,
            .DeviationofVoltage = state.DeviationofVoltage,
            .DoubleLength = state.DoubleLength,
            .PowerofSink = state.PowerofSink,
            .VoltageofSink = state.VoltageofSink,
            .LengthofLine = state.LengthofLine,
            .GaugeofLine = state.GaugeofLine,
            .ResistivityofLine = state.ResistivityofLine,
            .EnteredElement = state.EnteredElement,
            .Calculation = state.Calculation,
            .PowerFactorofSink = state.PowerFactorofSink,
            .PhaseofSink = state.PhaseofSink,
            .NeutralGaugeofLine = state.NeutralGaugeofLine,
            .NameofSink = state.NameofSink,
            .DataEntered = state.DataEntered,
            .LineTitle = state.LineTitle,
            .LineObject = state.LineObject,
            .Project = state.Project};
}

void PutBack(LineState& state, const LineInputs& inputs, LineStep step) {
    state.VoltageofLine = inputs.VoltageofLine;
    state.NumberofSink = inputs.NumberofSink;
    state.DeviationofVoltage = inputs.DeviationofVoltage;
    state.DoubleLength = inputs.DoubleLength;
    state.PowerofSink = inputs.PowerofSink;
    state.VoltageofSink = inputs.VoltageofSink;
    state.LengthofLine = inputs.LengthofLine;
    state.GaugeofLine = inputs.GaugeofLine;
    state.ResistivityofLine = inputs.ResistivityofLine;
    state.EnteredElement = inputs.EnteredElement;
    state.Calculation = inputs.Calculation;
    state.PowerFactorofSink = inputs.PowerFactorofSink;
    state.PhaseofSink = inputs.PhaseofSink;
    state.NeutralGaugeofLine = inputs.NeutralGaugeofLine;
    state.DataEntered = inputs.DataEntered;
    state.LineTitle = inputs.LineTitle;
    state.LineObject = inputs.LineObject;
    state.NameofSink = inputs.NameofSink;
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
        break;
    }
    return LineStep::CheckedBy;
}

std::string& LineTextOf(LineState& state, LineText text) {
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
