// SPDX-License-Identifier: GPL-3.0-or-later
// Random user sessions at the real window, held against the model after
// every action.

#include "tests/session/session_shrink.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kvarnelis::session {
namespace {

std::string Report(std::uint64_t seed, const std::vector<Action>& actions) {
    const std::vector<Action> shortest = Shrink(actions);
    std::string report = "seed " + std::to_string(seed) + "; shortest sequence showing it:\n";
    for (const Action& action : shortest)
        report += "  " + Describe(action).toStdString() + "\n";
    if (const auto difference = Play(shortest))
        report += difference->what.toStdString();
    return report;
}

void RunSessions(std::uint64_t firstSeed, int sessions, int actionsEach) {
    for (int i = 0; i < sessions; ++i) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
        const std::vector<Action> actions = RandomActions(seed, actionsEach);
        if (const auto difference = Play(actions)) {
            ADD_FAILURE() << "after action " << difference->action << ": "
                          << difference->what.toStdString() << "\n"
                          << Report(seed, actions);
            return;
        }
    }
}

class RandomSessions : public ::testing::TestWithParam<std::uint64_t> {};

// 4 x 5 x 300 actions: a few thousand in all, kept short enough to finish
// quickly under the sanitizers.
TEST_P(RandomSessions, MatchTheModel) {
    RunSessions(GetParam(), 5, 300);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions, ::testing::Values(1, 1001, 2001, 3001));

// The long run: KVARNELIS_SOAK_ACTIONS actions in sessions of 500.
TEST(RandomSessionsSoak, MatchTheModelForLong) {
    const char* requested = std::getenv("KVARNELIS_SOAK_ACTIONS");
    if (!requested)
        GTEST_SKIP() << "set KVARNELIS_SOAK_ACTIONS to run";
    const int actions = std::atoi(requested);
    const char* seed = std::getenv("KVARNELIS_SOAK_SEED");
    RunSessions(seed ? std::strtoull(seed, nullptr, 10) : 777000, (actions + 499) / 500, 500);
}

} // namespace
} // namespace kvarnelis::session
