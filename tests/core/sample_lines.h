// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

namespace kvarnelis::tests {

struct ElementInput {
    int power;          // VA
    int voltage;        // V
    double length;      // m
    double gauge;       // mm²
    double resistivity; // Ohm·mm²/m
};

inline void Enter(LineState& state, int number, ElementInput input) {
    state.PowerofSink[number] = input.power;
    state.VoltageofSink[number] = input.voltage;
    state.LengthofLine[number] = input.length;
    state.GaugeofLine[number] = input.gauge;
    state.ResistivityofLine[number] = input.resistivity;
    state.EnteredElement[number] = true;
    state.DataEntered = true;
}

inline LineState EmptyLine(int supply, int receivers, bool doubleLength) {
    LineState state;
    state.VoltageofLine = supply;
    state.NumberofSink = receivers;
    state.DoubleLength = doubleLength ? 2 : 1;
    return state;
}

// 110 V with double length: 20 Ohm behind 2 Ohm, 5 A, 100 V.
inline LineState OneElementLine() {
    LineState state = EmptyLine(110, 1, true);
    Enter(state, 1, {605, 110, 10, 1.0, 0.1});
    return state;
}

// 110 V, single length: 5 A and 2.5 A, 55 V and 50 V.
inline LineState TwoElementLine() {
    LineState state = EmptyLine(110, 2, false);
    Enter(state, 1, {550, 110, 10, 1.0, 1.1});
    Enter(state, 2, {605, 110, 20, 1.0, 0.1});
    return state;
}

// 110 V, single length: 22 Ohm at every section start; 5, 2.5 and 1.25 A;
// 55, 27.5 and 25 V.
inline LineState ThreeElementLine() {
    LineState state = EmptyLine(110, 3, false);
    Enter(state, 1, {550, 110, 10, 1.0, 1.1});
    Enter(state, 2, {550, 110, 10, 1.0, 1.1});
    Enter(state, 3, {605, 110, 20, 1.0, 0.1});
    return state;
}

// 22 V, single length, 500 VA behind 10 m of copper 1.5 mm²: a little over
// 20 A and about 19.6 V.
inline LineState CopperOverloadLine() {
    LineState state = EmptyLine(22, 1, false);
    Enter(state, 1, {500, 22, 10, 1.5, 0.0175});
    return state;
}

} // namespace kvarnelis::tests
