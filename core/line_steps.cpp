// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_steps.h"

#include "core/element_entry.h"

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
            .DataEntered = state.DataEntered,
            .LineTitle = state.LineTitle,
            .LineObject = state.LineObject};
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
    // The deviation, the name and the object take no part in the calculation.
    if (step != LineStep::Deviation && step != LineStep::LineTitle && step != LineStep::LineObject)
        MarkResultsStale(state);
}

bool TypedInOneField(LineStep step) {
    return step == LineStep::Supply || step == LineStep::Receivers;
}

} // namespace kvarnelis
