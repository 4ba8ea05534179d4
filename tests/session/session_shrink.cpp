// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/session/session_shrink.h"

#include "tests/session/session_driver.h"

#include <algorithm>

namespace kvarnelis::session {

std::optional<Difference> Play(const std::vector<Action>& actions) {
    Session session;
    if (const QString difference = session.Compare(); !difference.isEmpty())
        return Difference{0, difference};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        session.Do(actions[i]);
        if (const QString difference = session.Compare(); !difference.isEmpty())
            return Difference{i + 1, difference};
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
        for (std::size_t start = 0; start + chunk <= actions.size();) {
            std::vector<Action> shorter = actions;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(start),
                          shorter.begin() + static_cast<std::ptrdiff_t>(start + chunk));
            if (const auto difference = Play(shorter)) {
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
