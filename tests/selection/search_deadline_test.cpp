// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/search_deadline.h"

#include "tests/fixtures/named_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace kvarnelis {
namespace {

using tests::PrintTo;

struct DeadlineCase {
    const char* name;
    std::function<SearchDeadline()> make;
    int firstPassed; // the look at which it is first passed; 0: none of 100
};

class Deadlines : public ::testing::TestWithParam<DeadlineCase> {};

TEST_P(Deadlines, PassAtTheirLookAndStayPassed) {
    const DeadlineCase& row = GetParam();
    SearchDeadline deadline = row.make();
    // Long enough for a nanosecond to have gone by.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int look = 1; look <= 100; ++look) {
        const bool passed = row.firstPassed > 0 && look >= row.firstPassed;
        ASSERT_EQ(deadline.Passed(), passed) << "look " << look;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Deadlines,
    ::testing::Values(DeadlineCase{"Never", [] { return SearchDeadline(); }, 0},
                      DeadlineCase{"NoSeconds", [] { return SearchDeadline::In(0); }, 0},
                      DeadlineCase{"SecondsBelowNone", [] { return SearchDeadline::In(-1); }, 0},
                      DeadlineCase{"AMinuteAhead", [] { return SearchDeadline::In(60); }, 0},
                      // The clock is read at the first look.
                      DeadlineCase{"ANanosecondGone", [] { return SearchDeadline::In(1e-9); }, 1},
                      DeadlineCase{"AtTheThirdLook", [] { return SearchDeadline::AtLook(3); }, 3}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis
