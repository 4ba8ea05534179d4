// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends a start-up probe at the first idle turn of its event loop: when the
// loop, with every posted event handled, is about to wait for the user.
//
// The offscreen platform never exposes a window, so nothing is painted
// there. Given "--paint", the probe renders its window once at that turn,
// through the same painting as on a screen, so that the count also holds
// what the user's first sight of it costs.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

inline void QuitWhenIdle(QWidget* window) {
    const bool paint = QCoreApplication::arguments().contains(QStringLiteral("--paint"));
    QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
        [window, paint] {
            if (paint)
                window->grab();
            QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
}
