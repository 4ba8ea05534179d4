// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a user can do at the window, and random sessions of it.

#include <QString>

#include <cstdint>
#include <vector>

namespace kvarnelis::session {

enum class SpinControl { Supply, Receivers, Power, Voltage, Length, Resistivity, ElementNumber };
inline constexpr int SpinControlCount = 7;

enum class ActionKind {
    Type,        // select the spin edit's text, then type text; '\b' is Backspace
    TypeMore,    // type text at the end of what the spin edit shows
    Arrow,       // the Up (index 1) or Down (index 0) key in a spin edit
    Commit,      // leave the spin edit: a text it cannot take reverts
    EnterInSpin, // Enter in a spin edit
    ChooseGauge, // index: the drop-down item
    ChooseMaterial,
    ToggleDoubleLength,
    EnterInGauge, // Enter on the drop-down list
    Click,        // index into ButtonNames
    Menu,         // index into MenuNames
    Undo,         // "Отменить"
    Redo,         // "Повторить"
    TableEdit,    // the line's table: a cell edited in its own field
    TablePaste,   // powers pasted from the clipboard, one a row
    TableRow,     // a row command: insert (column 0), delete (1), repeat (2)
};

struct Action {
    ActionKind kind;
    SpinControl spin = SpinControl::Supply;
    QString text = {};
    int index = 0; // for the table: the row, taken modulo the rows there are
    int column = 0;
    double value = 0;
};

// The controls the actions name, by their objectNames.
inline const char* const SpinNames[SpinControlCount] = {
    "SpinEditVoltageofLine",     "SpinEditNumberofSink",      "SpinEditPowerofSink",
    "SpinEditVoltageofSink",     "FloatSpinEditLengthofLine", "FloatSpinEditofRandomMaterial",
    "SpinEditPropertyofElement",
};
inline const char* const ButtonNames[] = {
    "BitBtnAcceptPropertyofElement", "BitBtnShowPropertyofElement", "ToolButtonStart",
    "ToolButtonShowListofElements",  "ToolButtonCheckedScheme",     "ToolButtonResetState",
};
inline const char* const MenuNames[] = {"Menu311", "Menu312", "Menu313", "Menu21", "Menu22"};

// The action in words, as a failure lists it.
QString Describe(const Action& action);

// A random user session of the given length.
std::vector<Action> RandomActions(std::uint64_t seed, int count);

} // namespace kvarnelis::session
