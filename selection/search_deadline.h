// SPDX-License-Identifier: GPL-3.0-or-later
// When a search must end with the best it has found: by the steady clock,
// or at a given look, so that a test runs out at the node of its choosing
// on any machine.
#pragma once

#include <chrono>
#include <optional>

namespace kvarnelis {

class SearchDeadline {
public:
    // Never: the search runs to its end.
    SearchDeadline() = default;
    // This many seconds from now; none where they are not above 0.
    static SearchDeadline In(double seconds);
    // Passed from the look-th look on (1: the first), whatever the time.
    static SearchDeadline AtLook(long look);

    // Whether the time is up; each call is one look, made at each node.
    bool Passed();

private:
    using Clock = std::chrono::steady_clock;
    // The clock is read at one look in this many: a node of the search is
    // cheap, and a reading would be a good share of it.
    static constexpr long LooksPerReading = 16;

    std::optional<Clock::time_point> at_;
    std::optional<long> atLook_;
    long looks_ = 0;
    bool passed_ = false;
};

} // namespace kvarnelis
