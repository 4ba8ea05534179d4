// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kvarnelis::toolkit {

// Where a window of frame size goes beside another whose frame is beside:
// to its right where the available screen area leaves room, else to its
// left, else over it; top-aligned with it, and wholly on the screen
// wherever the screen is large enough. Returns the frame's top left.
QPoint PlaceBeside(const QRect& beside, const QSize& size, const QRect& available);

// Moves window beside owner on owner's screen, its frame counted as owner's
// is, made smaller first where the screen has no room for its size.
void MoveBeside(QWidget& window, const QWidget& owner);

} // namespace kvarnelis::toolkit
