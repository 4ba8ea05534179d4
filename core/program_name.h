// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnelis {

// The program's name: the window's title without a file, and the author of
// its reports.
inline const char* const ProgramName = "Кварнелис";

} // namespace kvarnelis
