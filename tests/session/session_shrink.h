// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Playing a session, and shrinking one that shows a difference.

#include "tests/session/session_actions.h"

#include <QString>

#include <optional>
#include <vector>

namespace kvarnelis::session {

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
