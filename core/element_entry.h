// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/element.h"
#include "core/line_state.h"

#include <optional>

namespace kvarnelis {

// The rules of entering a line, as plain functions on the state. The window
// reads its controls, calls these and writes back what they return.

// The commands after which the stored results count as no longer current
// whatever the input holds call this: an accept, a change of N, a reset,
// an undo. Any other change of what the calculation reads is seen by
// ResultsCurrent itself.
void MarkResultsStale(LineState& state);

// The line settings as their controls hold them when an element is accepted.
struct LineSettings {
    int supply = 0;    // V
    int receivers = 0; // N
    bool doubleLength = true;
};

// The element's fields as the editor holds them: the material chosen, if
// any, and the value in the field for another material.
struct ElementEntry {
    int power = 0;       // VA
    int sinkVoltage = 0; // V
    double length = 0;   // m
    double gauge = 0;    // mm²
    std::optional<Material> material;
    double otherResistivity = 0; // Ohm·mm²/m
    // The cross-section and the material still stand as the editor showed
    // them for the element's catalogue wire, which its list may not hold
    // (70 mm²): the wire stays as it is.
    bool wireAsShown = false;
};

// The resistivity stored for a material chosen in the editor; with none
// chosen, the one already stored stays.
double ChosenResistivity(std::optional<Material> material, double otherResistivity, double stored);

// What the window shows once an element is accepted.
struct AcceptedElement {
    int elementNumber = 1;    // where the element number goes next
    bool showElement = false; // that element was entered before: load it into the editor

    bool operator==(const AcceptedElement&) const = default;
};

// Element k as accepting the entry stores it: the editor's five fields, and
// what only the standard method reads as the element had it. Its catalogue
// wire stays while its cross-section and material do, and gives way to
// them once either changes.
Element AcceptedValues(const LineState& state, int k, const ElementEntry& entry);

// "Применить" for element k, 1..N: the line settings taken over, the element
// stored and marked entered, the results no longer current. The element
// number moves on by one, held at N, so that the last element stays on show.
AcceptedElement AcceptElement(LineState& state, const LineSettings& settings, int k,
                              const ElementEntry& entry);

// Where a number typed into the element number may rest: an element can be
// reached only when its predecessor is entered, so the number walks back one
// step per message to the first number whose predecessor is, or to 1.
struct WalkBack {
    int restsAt = 1;
    int messages = 0; // "Необходимо заполнить предыдущий элемент", once a step

    bool operator==(const WalkBack&) const = default;
};
WalkBack WalkBackElementNumber(const LineState& state, int number);

// The line settings typed in their own controls; the same one again changes
// nothing. A new N makes the stored results stale; a new supply voltage or
// length factor leaves them no longer current, since the calculation reads
// them (ResultsCurrent). The deviation takes no part in the calculation, so
// the results stay current and the check judges them anew.
void ChangeSupply(LineState& state, int volts);
// Returns the element number's new maximum, N.
int ChangeReceivers(LineState& state, int receivers);
void ChangeDoubleLength(LineState& state, bool counted);
void ChangeDeviation(LineState& state, int percent);

} // namespace kvarnelis
