// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnelis::cli {

// Whether the arguments ask for the program without its window: an option
// of its own, with two dashes, or -h or -v. A line file alone, and Qt's
// one-dash options for the window, open the window.
bool WantsCommandLine(int argc, char** argv);

// Reads the options with QCommandLineParser, in Russian, runs the command
// and returns the exit status. Only "--report" draws, and it needs no
// display either.
int RunCommandLine(int argc, char** argv);

} // namespace kvarnelis::cli
