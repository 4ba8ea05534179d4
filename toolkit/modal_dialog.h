// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDialog;

namespace kvarnelis::toolkit {

// Shows dialog modally and returns its result (QDialog::Accepted or
// Rejected). Every dialog of the program's own goes through here.
int RunModal(QDialog& dialog);

// Puts runner in the place of the modal loop, for instance so that a test
// works the dialog and closes it; returns the runner it replaces. An empty
// runner brings the modal loop back.
using ModalRunner = std::function<int(QDialog& dialog)>;
ModalRunner SetModalRunner(ModalRunner runner);

} // namespace kvarnelis::toolkit
