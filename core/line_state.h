// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "core/element.h"
#include "core/entry_ranges.h"
#include "core/start_values.h"

#include <array>
#include <optional>
#include <string>

namespace kvarnelis {

// Per-element arrays are indexed 1..MaxElements exactly as elements are
// numbered; slot 0 is never used.
template <typename T> using ElementArray = std::array<T, MaxElements + 1>;

// Who made the line's design and for what: the report's signature block.
struct ProjectParticulars {
    std::string organisation;
    std::string projectCode;
    std::string designedBy;
    std::string checkedBy;

    bool operator==(const ProjectParticulars&) const = default;
};

// The line's own values, apart from its elements: its settings and its
// texts. A line file keeps them as they are.
struct LineValues {
    int VoltageofLine = 0; // supply voltage, V
    int NumberofSink = 0;  // number of receivers N, 1..MaxElements once the window sets it
    int DeviationofVoltage = ElementDefaults.deviation; // permitted drop below the supply, %
    int DoubleLength = 2; // length factor of every section: 2 counts both conductors, else 1
    CalculationSettings Calculation;
    // The line's name and the object it supplies, UTF-8, each at most
    // MaxLineTextLength characters; empty when not given.
    std::string LineTitle;
    std::string LineObject;
    // The project's particulars for the report, likewise.
    ProjectParticulars Project;

    bool operator==(const LineValues&) const = default;
};

// The line as the user gives it, one value: what undo takes back and what a
// step compares. The results are not part of it: undo never brings back a
// calculation. Nor is the number of the element last stored, which only the
// storing itself uses.
struct LineInput : LineValues {
    ElementArray<Element> Elements{}; // element k at [k], 1..MaxElements
    ElementArray<bool> EnteredElement{};
    bool DataEntered = false; // an element was accepted since start-up or reset

    bool operator==(const LineInput&) const = default;

    // Element k's fields by the names the handlers and the listings use.
    int& PowerofSink(int k) { return Elements[k].power; } // VA
    int PowerofSink(int k) const { return Elements[k].power; }
    int& VoltageofSink(int k) { return Elements[k].sinkVoltage; } // V
    int VoltageofSink(int k) const { return Elements[k].sinkVoltage; }
    double& LengthofLine(int k) { return Elements[k].length; } // m
    double LengthofLine(int k) const { return Elements[k].length; }
    double& GaugeofLine(int k) { return Elements[k].gauge; } // mm²
    double GaugeofLine(int k) const { return Elements[k].gauge; }
    double& ResistivityofLine(int k) { return Elements[k].resistivity; } // Ohm·mm²/m
    double ResistivityofLine(int k) const { return Elements[k].resistivity; }
    double& PowerFactorofSink(int k) { return Elements[k].powerFactor; }
    double PowerFactorofSink(int k) const { return Elements[k].powerFactor; }
    std::optional<Phase>& PhaseofSink(int k) { return Elements[k].phase; }
    std::optional<Phase> PhaseofSink(int k) const { return Elements[k].phase; }
    double& NeutralGaugeofLine(int k) { return Elements[k].neutralGauge; } // mm²; 0: as the phase's
    double NeutralGaugeofLine(int k) const { return Elements[k].neutralGauge; }
    std::string& NameofSink(int k) { return Elements[k].name; }
    const std::string& NameofSink(int k) const { return Elements[k].name; }
};

// What the calculation reads of the line: the supply, N, the length factor,
// the calculation's settings and the elements 1..N as entered, their names
// apart. The deviation and the line's texts are no part of it.
struct CalculationInput {
    int VoltageofLine = 0;
    int NumberofSink = 0;
    int DoubleLength = 0;
    CalculationSettings Calculation;
    ElementArray<std::optional<Element>> Elements{}; // element k at [k] while entered, 1..N

    bool operator==(const CalculationInput&) const = default;
};
CalculationInput CalculationInputOf(const LineInput& input);

// The results of the last completed calculation; never cleared.
struct LineResults {
    // What they were computed from; nothing before the first calculation.
    std::optional<CalculationInput> ComputedFrom;

    ElementArray<double> ResistanceofSink{}; // Ohm
    ElementArray<double> ResistanceofLine{}; // Ohm
    ElementArray<double> ResistanceofRest{}; // Ohm, section i and everything beyond it
    ElementArray<double> ResistanceofNode{}; // Ohm, receiver i parallel to everything beyond
    ElementArray<double> CurrentofLine{};    // A
    ElementArray<double> VoltageonSink{};    // V
    // With the standard method, CurrentofLine holds each section's largest
    // phase current and VoltageonSink each receiver's voltage; these hold
    // the rest.
    ElementArray<std::array<double, 3>> PhaseCurrentofLine{};  // A, phases A, B, C
    ElementArray<double> NeutralCurrentofLine{};               // A
    ElementArray<std::array<double, 3>> PhaseVoltageonPoint{}; // V, at each receiver's point
    // With a protective device: the phase–neutral fault loop to each
    // receiver and the fault current there.
    ElementArray<double> LoopImpedanceofSink{}; // Ohm, Zп
    ElementArray<double> FaultCurrentofSink{};  // A, Iк(1)
};

// Everything the program knows about the line for the whole run: its
// input, the results of the last calculation and the progress of the
// entry. One instance serves every handler.
struct LineState : LineInput, LineResults {
    int NumberofElement = 0; // element being stored by the accept handler
    // The calculation command completed since the last accept, change of N
    // or reset. An accept leaves it false even with the values as they were.
    bool Calculated = false;
};

// Whether the stored results are those of the line as it is now: the
// command completed since, and nothing the calculation reads has changed.
// Whatever changes the input, by any way in, is judged here, so that no
// edit needs to say that the results are no longer current.
bool ResultsCurrent(const LineState& state);

// The line's input, as a step keeps it.
inline const LineInput& InputOf(const LineState& state) {
    return state;
}

// The number of elements the routines look at: N kept inside the arrays, so
// that no value of N can reach past element MaxElements.
int ElementsInUse(const LineInput& input);

} // namespace kvarnelis
