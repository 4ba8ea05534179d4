// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, ended at the first idle turn of its event
// loop, once its window is shown and painted.

#include "bench/quit_when_idle.h"
#include "toolkit/application.h"
#include "ui/tbase.h"

int main(int argc, char** argv) {
    return kvarnelis::toolkit::RunApplication(argc, argv, [] {
        auto window = std::make_unique<kvarnelis::ui::TBase>();
        QuitWhenIdle(window.get());
        return window;
    });
}
