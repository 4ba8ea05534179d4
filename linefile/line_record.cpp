// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_record.h"

namespace kvarnelis {

// Carries a line between the working state and the record a line file holds, field by field, one
// function for each direction. The state keeps double length as 1 or 2 and its elements from index
// 1, while the record has a bool and a vector, so both directions convert.
LineRecord RecordOf(const LineState& state) {
    LineRecord record{.supply = state.VoltageofLine,
                      .receivers = state.NumberofSink,
                      .doubleLength = state.DoubleLength != 1,
                      .deviation = state.DeviationofVoltage,
                      .elements = {},
                      .title = state.LineTitle,
                      .object = state.LineObject,
                      .project = state.Project,
                      .calculation = state.Calculation};
    // The run ends at the first element not entered: with 1, 2 and 4 entered, only 1 and 2 are
    // recorded. The bound comes first, so index MaxElements + 1 is never looked up.
    for (int i = 1; i <= MaxElements && state.EnteredElement[i]; ++i) {
        record.elements.push_back(ElementAt(state, i));
    }
    return record;
}

LineState LineFrom(const LineRecord& record) {
    LineState state;
    state.VoltageofLine = record.supply;
    state.NumberofSink = record.receivers;
    state.DoubleLength = record.doubleLength ? 2 : 1;
    state.DeviationofVoltage = record.deviation;
    state.LineTitle = record.title;
    state.LineObject = record.object;
    state.Project = record.project;
    state.Calculation = record.calculation;
    int i = 0;
    for (const Element& element : record.elements) {
        // i is raised before the test, so the first element lands at index 1.
        if (++i > MaxElements)
            break;
        StoreElement(state, i, element);
        state.EnteredElement[i] = true;
    }
    state.DataEntered = i >= 1;
    return state;
}

} // namespace kvarnelis
