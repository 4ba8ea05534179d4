#pragma once

// Ends a start-up probe at the first idle turn of its event loop: when the
// loop, with every posted event handled, is about to wait for the user.
//
// The offscreen platform never exposes a window, so nothing would be
// painted; the window is rendered once there, through the same painting as
// on a screen, so that the count holds what the user's first sight costs.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>

inline void QuitWhenIdle(QWidget* window) {
    QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
        [window] {
            window->grab();
            QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
}
