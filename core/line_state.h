// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "core/entry_ranges.h"
#include "core/start_values.h"

#include <array>
#include <optional>
#include <string>

namespace kvarnelis {

// Per-element arrays are indexed 1..MaxElements exactly as elements are
// numbered; slot 0 is never used.
template <typename T> using ElementArray = std::array<T, MaxElements + 1>;

template <typename T> constexpr ElementArray<T> Filled(T value) {
    ElementArray<T> array;
    array.fill(value);
    return array;
}

// Who made the line's design and for what: the report's signature block.
struct ProjectParticulars {
    std::string organisation;
    std::string projectCode;
    std::string designedBy;
    std::string checkedBy;

    bool operator==(const ProjectParticulars&) const = default;
};

// Everything the program knows about the line for the whole run: the line
// settings, the input of every element, the results of the last calculation
// and the progress flags. One instance serves every handler.
struct LineState {
    // Line settings.
    int VoltageofLine = 0; // supply voltage, V
    int NumberofSink = 0;  // number of receivers N, 1..MaxElements once the window sets it
    int DeviationofVoltage = ElementDefaults.deviation; // permitted drop below the supply, %
    int DoubleLength = 2;    // length factor of every section: 2 counts both conductors
    int NumberofElement = 0; // element being stored by the accept handler
    CalculationSettings Calculation;

    // Per-element input.
    ElementArray<int> PowerofSink{};          // rated power, VA
    ElementArray<int> VoltageofSink{};        // rated voltage, V
    ElementArray<double> LengthofLine{};      // section length, m
    ElementArray<double> GaugeofLine{};       // cross-section, mm²
    ElementArray<double> ResistivityofLine{}; // Ohm·mm²/m
    ElementArray<bool> EnteredElement{};
    // Read by the standard method alone.
    ElementArray<double> PowerFactorofSink = Filled(1.0); // cos φ
    ElementArray<std::optional<Phase>> PhaseofSink{};     // none: by the element's number
    ElementArray<double> NeutralGaugeofLine{};            // mm²; 0: as the phase's
    // A name for the report and the table, UTF-8, at most
    // MaxElementNameLength characters; empty when not given.
    ElementArray<std::string> NameofSink{};

    // Results of the last completed calculation; never cleared.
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

    // The line's name and the object it supplies, UTF-8, each at most
    // MaxLineTextLength characters; empty when not given.
    std::string LineTitle;
    std::string LineObject;
    // The project's particulars for the report, likewise.
    ProjectParticulars Project;

    // Progress flags.
    bool DataEntered = false; // an element was accepted since start-up or reset
    bool Calculated = false;  // the stored results belong to the current entry
};

// The number of elements the routines look at: N kept inside the arrays, so
// that no value of N can reach past element MaxElements.
int ElementsInUse(const LineState& state);

} // namespace kvarnelis
