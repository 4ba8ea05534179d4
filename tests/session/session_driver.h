#pragma once

// Drives the real window through what a user can do and holds it against
// the model after every action.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kvarnelis::session {

enum class SpinControl { Supply, Receivers, Power, Voltage, Length, Resistivity, ElementNumber };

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
    Click,        // index into the buttons
    Menu,         // index into the menu commands
};

struct Action {
    ActionKind kind;
    SpinControl spin = SpinControl::Supply;
    QString text = {};
    int index = 0;
};

QString Describe(const Action& action);

// A random user session of the given length.
std::vector<Action> RandomActions(std::uint64_t seed, int count);

// Plays the actions on a fresh window against a fresh model; the first
// difference found, with the number of the action after which it showed,
// or nothing.
struct Difference {
    std::size_t action;
    QString what;
};
std::optional<Difference> Play(const std::vector<Action>& actions);

// The shortest sequence found that still shows a difference.
std::vector<Action> Shrink(std::vector<Action> actions);

} // namespace kvarnelis::session
