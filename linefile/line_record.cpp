// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_record.h"

namespace kvarnelis {

LineRecord RecordOf(const LineState& state) {
    LineRecord record{.supply = state.VoltageofLine,
                      .receivers = state.NumberofSink,
                      .doubleLength = state.DoubleLength != 1,
                      .deviation = state.DeviationofVoltage,
                      .elements = {}};
    for (int i = 1; i <= MaxElements && state.EnteredElement[i]; ++i) {
        record.elements.push_back({.power = state.PowerofSink[i],
                                   .sinkVoltage = state.VoltageofSink[i],
                                   .length = state.LengthofLine[i],
                                   .gauge = state.GaugeofLine[i],
                                   .resistivity = state.ResistivityofLine[i]});
    }
    return record;
}

LineState LineFrom(const LineRecord& record) {
    LineState state;
    state.VoltageofLine = record.supply;
    state.NumberofSink = record.receivers;
    state.DoubleLength = record.doubleLength ? 2 : 1;
    state.DeviationofVoltage = record.deviation;
    int i = 0;
    for (const ElementRecord& element : record.elements) {
        if (++i > MaxElements)
            break;
        state.PowerofSink[i] = element.power;
        state.VoltageofSink[i] = element.sinkVoltage;
        state.LengthofLine[i] = element.length;
        state.GaugeofLine[i] = element.gauge;
        state.ResistivityofLine[i] = element.resistivity;
        state.EnteredElement[i] = true;
    }
    state.DataEntered = i >= 1;
    return state;
}

} // namespace kvarnelis
