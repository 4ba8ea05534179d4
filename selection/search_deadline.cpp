// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/search_deadline.h"

namespace kvarnelis {

SearchDeadline SearchDeadline::In(double seconds) {
    SearchDeadline deadline;
    if (seconds > 0)
        deadline.at_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(seconds));
    return deadline;
}

SearchDeadline SearchDeadline::AtLook(long look) {
    SearchDeadline deadline;
    deadline.atLook_ = look;
    return deadline;
}

bool SearchDeadline::Passed() {
    // Once true, the answer stays true, and later calls neither count nor read the clock.
    if (passed_)
        return true;
    const long look = ++looks_;
    // A look count set by AtLook leaves the clock unread. Otherwise readings fall at looks 1, 17,
    // 33, so an expiry is noticed up to 15 looks late.
    if (atLook_)
        passed_ = look >= *atLook_;
    else if (at_ && look % LooksPerReading == 1)
        passed_ = Clock::now() > *at_;
    return passed_;
}

} // namespace kvarnelis
