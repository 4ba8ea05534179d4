// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace kvarnelis::toolkit {

// Starts the GUI: the application object, the main window that create
// returns, shown, and the event loop until that window closes. Returns the
// process exit status. Where no display can be opened it says so in one
// sentence on standard error and returns 1 instead of aborting.
int RunApplication(int& argc, char** argv, const std::function<std::unique_ptr<QWidget>()>& create);

} // namespace kvarnelis::toolkit
