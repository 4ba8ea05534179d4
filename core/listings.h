// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"

#include <string>
#include <string_view>

namespace kvarnelis {

// The input listing: the line settings and every entered element 1..N, six
// lines each. Lines are joined by LF, with none after the last.
std::string LineListing(const LineState& state, std::string_view decimalSeparator);

// The result listing: the line settings, the supply current and the voltage
// at every receiver 1..N, entered or not.
std::string AnswerListing(const LineState& state);

} // namespace kvarnelis
