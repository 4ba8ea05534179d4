// The program's own start-up, ending itself once its window is shown and the
// event loop first runs idle. startup_bench times it against bare_window_probe.

#include "toolkit/application.h"
#include "ui/tbase.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    return kvarnelis::toolkit::RunApplication(argc, argv, [] {
        auto window = std::make_unique<kvarnelis::ui::TBase>();
        QTimer::singleShot(0, qApp, &QApplication::quit);
        return window;
    });
}
