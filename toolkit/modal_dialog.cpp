// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/modal_dialog.h"

#include "toolkit/replaceable.h"

#include <QDialog>

namespace kvarnelis::toolkit {

namespace {

// Sends dialogs through one shared runner, dialog.exec() until SetModalRunner swaps it. RunModal
// looks the runner up at each call, so a swap affects the dialogs run after it.
Replaceable<int(QDialog&)>& Runner() {
    static Replaceable<int(QDialog&)> runner([](QDialog& dialog) { return dialog.exec(); });
    return runner;
}

} // namespace

int RunModal(QDialog& dialog) {
    return Runner()(dialog);
}

ModalRunner SetModalRunner(ModalRunner runner) {
    return Runner().Replace(std::move(runner));
}

} // namespace kvarnelis::toolkit
