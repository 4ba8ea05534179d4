// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable failure messages for the Qt values the tests compare.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they stand in the
// global namespace beside Qt's own types.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Corner first, then size: QRect(1, 2, 30, 40) prints as 1, 2 30 x 40.
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ", " << rect.y() << " " << rect.width() << " x " << rect.height();
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << point.x() << ", " << point.y();
}
