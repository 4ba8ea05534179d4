// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a bare Qt main window with a menu bar, shown, then
// ended at the first idle turn of the event loop.

#include "bench/quit_when_idle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Программа"));
    window.resize(800, 500);
    window.show();
    QuitWhenIdle(&window);
    return QApplication::exec();
}
