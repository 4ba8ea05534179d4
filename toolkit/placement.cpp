// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kvarnelis::toolkit {

namespace {

constexpr int Gap = 8; // px between the two windows

// The start that keeps length within low..high, the low edge first where it
// cannot.
int Within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint PlaceBeside(const QRect& beside, const QSize& size, const QRect& available) {
    const int right = beside.right() + 1 + Gap;
    const int left = beside.left() - Gap - size.width();
    int x = 0;
    if (right + size.width() <= available.right() + 1)
        x = right;
    else if (left >= available.left())
        x = left;
    else
        x = Within(right, size.width(), available.left(), available.right() + 1);
    const int y = Within(beside.top(), size.height(), available.top(), available.bottom() + 1);
    return {x, y};
}

void MoveBeside(QWidget& window, const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (!screen)
        return;
    // Not yet shown, the window has no frame of its own: it gets the owner's.
    const QSize frame = owner.frameGeometry().size() - owner.geometry().size();
    window.move(
        PlaceBeside(owner.frameGeometry(), window.size() + frame, screen->availableGeometry()));
}

} // namespace kvarnelis::toolkit
