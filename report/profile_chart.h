// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/voltage_profile.h"

#include <array>

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QString>

class QPainter;

namespace kvarnelis::report {

// Colours a colour-blind reader also tells apart (Okabe and Ito), with a
// shape of their own as well: a receiver below the limit is a vermilion
// triangle pointing down, one within it a blue circle.
inline const QColor LineColour{0x00, 0x72, 0xB2};  // blue
inline const QColor BelowColour{0xD5, 0x5E, 0x00}; // vermilion
// The phases of a three-phase line, A, B and C: orange, bluish green and
// reddish purple of the same palette, drawn solid, dashed and dotted.
inline const std::array<QColor, 3> PhaseColours{
    {{0xE6, 0x9F, 0x00}, {0x00, 0x9E, 0x73}, {0xCC, 0x79, 0xA7}}};
inline constexpr std::array<Qt::PenStyle, 3> PhaseStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine};

// Draws the voltage profile into area: the axes with round ticks and their
// titles, the voltage from the supply through every receiver, the lowest
// permitted voltage and a legend. Sizes are in points of the painter's
// device, so the drawing is the same on a screen, on paper and in a PDF.
void DrawVoltageProfile(QPainter& painter, const QRectF& area, const VoltageProfile& profile);

// What stands in the chart's place while there are no current results.
QString NoProfileText();

} // namespace kvarnelis::report
