// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/session/session_shrink.h"

#include "tests/session/session_driver.h"

#include <algorithm>

namespace kvarnelis::session {

namespace {

// The first line where two listings of the line and its controls differ.
QString FirstDifference(const QString& window, const QString& expected) {
    // Both listings are cut at the same line breaks, so the same index names the same item in each
    // and the report shows a single pair instead of two whole listings.
    const QStringList shown = window.split('\n');
    const QStringList wanted = expected.split('\n');
    for (qsizetype i = 0; i < std::min(shown.size(), wanted.size()); ++i) {
        if (shown[i] != wanted[i])
            return "window " + shown[i] + ", expected " + wanted[i];
    }
    return {};
}

} // namespace

std::optional<Difference> Play(const std::vector<Action>& actions) {
    Session session;
    // The fresh session is compared before anything is played. A difference found here carries the
    // number 0, which makes Shrink cut the sequence down to nothing.
    if (const QString difference = session.Compare(); !difference.isEmpty())
        return Difference{0, difference};
    const QString start = session.LineAndControls();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        session.Do(actions[i]);
        // The number is a count of actions played, not an index: a difference after actions[2]
        // gives 3, and resizing to 3 keeps just the prefix that shows it.
        if (const QString difference = session.Compare(); !difference.isEmpty())
            return Difference{i + 1, difference};
    }
    // Then the whole history: every step undone gives the start, every step
    // redone the line as the last step left it.
    session.RedoAll();
    // Actions may finish on an undo, with steps still to redo. The end is recorded only after
    // RedoAll, or the second walk would stop at another state than the one recorded.
    const QString end = session.LineAndControls();
    struct Phase {
        void (Session::*walk)();
        const QString& expected;
        const char* when;
        const char* against;
    };
    // The order matters: the redo walk needs the steps that UndoAll has just taken back.
    for (const Phase& phase : {Phase{&Session::UndoAll, start, "all undone", "the start"},
                               Phase{&Session::RedoAll, end, "all redone", "the end"}}) {
        (session.*phase.walk)();
        if (const QString difference = session.Compare(); !difference.isEmpty())
            return Difference{actions.size(), QString(phase.when) + ": " + difference};
        if (const QString difference = FirstDifference(session.LineAndControls(), phase.expected);
            !difference.isEmpty())
            return Difference{actions.size(), QString(phase.when) + ", against " + phase.against +
                                                  ": " + difference};
    }
    return std::nullopt;
}

std::vector<Action> Shrink(std::vector<Action> actions) {
    if (const auto difference = Play(actions))
        actions.resize(difference->action);
    else
        return actions;
    // Drop ever smaller runs of actions while the difference stays.
    for (std::size_t chunk = std::max<std::size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
        // A tail shorter than the run is left for a smaller chunk: with 5 actions and chunk 2 the
        // starts are 0 and 2. An empty sequence skips the loop.
        for (std::size_t start = 0; start + chunk <= actions.size();) {
            std::vector<Action> shorter = actions;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(start),
                          shorter.begin() + static_cast<std::ptrdiff_t>(start + chunk));
            if (const auto difference = Play(shorter)) {
                // Any difference counts, even another than the first one found. Actions after it
                // are cut as well, and start stays put because the next run has moved into the
                // gap.
                shorter.resize(difference->action);
                actions = std::move(shorter);
            } else {
                start += chunk;
            }
        }
        if (chunk == 1)
            break;
    }
    return actions;
}

} // namespace kvarnelis::session
