// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/profile_chart.h"

#include "toolkit/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kvarnelis::report {

namespace {

// One typographic point in the device's pixels.
qreal Point(const QPainter& painter) {
    // An inch has 72 points, so a device of 96 dpi gives 1.33 px to the point and one of 1200 dpi
    // 16.7 px. Sizes given as multiples of this come out alike on screen and paper.
    return painter.device()->logicalDpiY() / 72.0;
}

// In the user's decimal separator and without grouping: "1,200" would read
// as a decimal where the separator is a comma.
QString Number(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Six significant digits without trailing zeros: 230 stays "230" and 207.25 keeps both
    // decimals.
    return locale.toString(value, 'g', 6);
}

// Where a value falls along an axis that shows minimum..maximum across
// start..end px.
double Place(double value, double minimum, double maximum, double start, double end) {
    // start may be the larger end, which turns the axis round: 215 on an axis of 210..230 drawn
    // from 400 px to 0 lies a quarter of the way, at 400 − 100 = 300 px. minimum and maximum must
    // differ, or this divides by zero.
    return start + (value - minimum) / (maximum - minimum) * (end - start);
}

void Circle(QPainter& painter, QPointF centre, qreal radius) {
    painter.drawEllipse(centre, radius, radius);
}

void Triangle(QPainter& painter, QPointF centre, qreal size) {
    // Device y grows downwards, so the corner at +size is the lowest and the triangle points down.
    const QPointF corners[] = {centre + QPointF(-size, -size * 0.8),
                               centre + QPointF(size, -size * 0.8), centre + QPointF(0, size)};
    painter.drawPolygon(corners, 3);
}

} // namespace

QString NoProfileText() {
    return QStringLiteral("График появится здесь, когда линия будет рассчитана: "
                          "выполните расчёт (F9).");
}

void DrawVoltageProfile(QPainter& painter, const QRectF& area, const VoltageProfile& profile) {
    // The painter is the caller's: pen, brush, font and render hint are all changed below and put
    // back by the last restore. The profile must hold at least one point, the supply first, and on
    // a three-phase line one set of phase voltages for each point.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pt = Point(painter);
    // Its own font, whatever the painter holds, so that it reads alike in
    // the window, on paper and in the report's PDF.
    QFont font = QGuiApplication::font();
    font.setFamily(toolkit::TextFamily());
    font.setPointSizeF(9);
    painter.setFont(font);
    // Measured for the painter's own device, so that text widths are in the same pixels as the
    // drawing, on a printer too.
    const QFontMetricsF metrics(font, painter.device());

    // The ranges: the whole line along, and the voltages with the limit.
    const double length = std::max(profile.points.back().distance, 0.1);
    // Both ends start at the limit, so its dashed line is inside the plot even when every voltage
    // lies well above it.
    double low = profile.limit;
    double high = profile.limit;
    for (const ProfilePoint& point : profile.points) {
        low = std::min(low, point.voltage);
        high = std::max(high, point.voltage);
    }
    for (const auto& voltages : profile.phases) {
        for (const double voltage : voltages) {
            low = std::min(low, voltage);
            high = std::max(high, voltage);
        }
    }
    // Eight per cent of the span, but at least 1 V, so that equal voltages still make a range. For
    // 207..230 V it is 1.84 V, giving 205.16..231.84 V; the lower end never goes below zero.
    const double margin = std::max((high - low) * 0.08, 1.0);
    low = std::max(0.0, low - margin);
    high += margin;
    const std::vector<double> xTicks = RoundTicks(0, length, 6);
    const std::vector<double> yTicks = RoundTicks(low, high, 6);
    // The axis ends on its outer ticks, so the first and last grid lines are the plot's edges. The
    // x axis likewise runs to xTicks.back(), not to the line's length.
    low = yTicks.front();
    high = yTicks.back();

    // The plot inside the area, with room for ticks, titles and the legend.
    double widestTick = 0;
    for (const double tick : yTicks)
        widestTick = std::max(widestTick, metrics.horizontalAdvance(Number(tick)));
    const qreal line = metrics.height();
    // The legend's entries, in a row above the plot, or in two where the
    // width does not hold them: a sample 16 pt wide, the text, 12 pt apart.
    const QString limitText = QStringLiteral("допустимый минимум %1 В (%2 %)")
                                  .arg(Number(profile.limit))
                                  .arg(profile.deviation);
    // These texts only measure the legend; the entry calls at the end draw it. An entry added or
    // reworded must change in both places, or the number of rows is reckoned from the wrong width.
    QStringList legend{QStringLiteral("источник"), QStringLiteral("приёмник")};
    if (!profile.phases.empty())
        legend << QStringLiteral("фаза A") << QStringLiteral("фаза B") << QStringLiteral("фаза C");
    legend << QStringLiteral("ниже допустимого") << limitText;
    const qreal plotLeft = area.left() + line * 1.6 + widestTick + 4 * pt;
    // Tick labels are centred on their ticks, so the last one reaches past the plot; this strip
    // gives it room inside the area.
    const qreal plotRight = area.right() - metrics.horizontalAdvance(QStringLiteral("0000"));
    qreal legendWidth = 0;
    for (const QString& text : legend)
        legendWidth += 16 * pt + metrics.horizontalAdvance(text) + 12 * pt;
    // The gap after the last entry separates nothing, so it is taken off before comparing.
    const int legendRows = legendWidth - 12 * pt > plotRight - plotLeft ? 2 : 1;
    // One legend row takes 2.2 text heights above the plot, two take 3.4. The 1.2 added is the
    // step by which the legend moves down to its second row.
    const QRectF plot(QPointF(plotLeft, area.top() + line * (2.2 + 1.2 * (legendRows - 1))),
                      QPointF(plotRight, area.bottom() - (line * 2.6 + 4 * pt)));
    const auto x = [&](double value) {
        return Place(value, 0, xTicks.back(), plot.left(), plot.right());
    };
    // The bottom is given as the start, so that higher voltages lie higher on the page.
    const auto y = [&](double value) { return Place(value, low, high, plot.bottom(), plot.top()); };

    // Grid, ticks and axes.
    painter.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 0.5 * pt));
    for (const double tick : xTicks)
        painter.drawLine(QPointF(x(tick), plot.top()), QPointF(x(tick), plot.bottom()));
    for (const double tick : yTicks)
        painter.drawLine(QPointF(plot.left(), y(tick)), QPointF(plot.right(), y(tick)));
    painter.setPen(QPen(Qt::black, 0.8 * pt));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const double tick : xTicks) {
        painter.drawLine(QPointF(x(tick), plot.bottom()), QPointF(x(tick), plot.bottom() + 3 * pt));
        painter.drawText(QRectF(x(tick) - 40 * pt, plot.bottom() + 4 * pt, 80 * pt, line),
                         Qt::AlignHCenter | Qt::AlignTop, Number(tick));
    }
    for (const double tick : yTicks) {
        painter.drawLine(QPointF(plot.left() - 3 * pt, y(tick)), QPointF(plot.left(), y(tick)));
        painter.drawText(
            QRectF(area.left(), y(tick) - line / 2, plot.left() - area.left() - 5 * pt, line),
            Qt::AlignRight | Qt::AlignVCenter, Number(tick));
    }
    painter.drawText(QRectF(plot.left(), area.bottom() - line * 1.2, plot.width(), line * 1.2),
                     Qt::AlignCenter, QStringLiteral("Расстояние от источника питания, м"));
    // After the turn, x runs up the page and y to the right, so the title's rectangle is as wide
    // as the plot is high and centred on the origin. The inner restore brings back upright
    // coordinates for the curves.
    painter.save();
    painter.translate(area.left(), plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line * 1.2), Qt::AlignCenter,
                     QStringLiteral("Напряжение, В"));
    painter.restore();

    // The lowest permitted voltage.
    QPen limitPen(BelowColour, 1.2 * pt, Qt::DashLine);
    painter.setPen(limitPen);
    painter.drawLine(QPointF(plot.left(), y(profile.limit)),
                     QPointF(plot.right(), y(profile.limit)));

    // The voltage along the line, or along each phase of a three-phase
    // line, where receivers on different phases are no one curve; and the
    // receivers' points.
    painter.setBrush(Qt::NoBrush);
    // drawPath also fills with the current brush, hence none is set for the curves.
    if (profile.phases.empty()) {
        QPainterPath path(
            QPointF(x(profile.points.front().distance), y(profile.points.front().voltage)));
        for (const ProfilePoint& point : profile.points)
            path.lineTo(x(point.distance), y(point.voltage));
        painter.setPen(QPen(LineColour, 1.5 * pt));
        painter.drawPath(path);
    } else {
        // phases[i] belongs to points[i], and p picks the phase in it as well as its colour and
        // pen style.
        for (std::size_t p = 0; p < PhaseColours.size(); ++p) {
            QPainterPath path(QPointF(x(0), y(profile.phases.front()[p])));
            for (std::size_t i = 0; i < profile.points.size(); ++i)
                path.lineTo(x(profile.points[i].distance), y(profile.phases[i][p]));
            painter.setPen(QPen(PhaseColours[p], 1.5 * pt, PhaseStyles[p]));
            painter.drawPath(path);
        }
    }
    // More than 20 receivers beside the supply take smaller marks, so that they crowd less.
    const qreal mark = profile.points.size() > 21 ? 2.2 * pt : 3.2 * pt;
    for (std::size_t i = 0; i < profile.points.size(); ++i) {
        const ProfilePoint& point = profile.points[i];
        const QPointF centre(x(point.distance), y(point.voltage));
        // Tested first, so the supply keeps its black square whatever its belowLimit says.
        if (i == 0) { // the supply
            painter.setPen(QPen(Qt::black, 0.8 * pt));
            painter.setBrush(Qt::black);
            painter.drawRect(QRectF(centre - QPointF(mark, mark), QSizeF(2 * mark, 2 * mark)));
        } else if (point.belowLimit) {
            painter.setPen(QPen(BelowColour.darker(130), 0.6 * pt));
            painter.setBrush(BelowColour);
            Triangle(painter, centre, mark * 1.4);
        } else {
            painter.setPen(QPen(LineColour.darker(130), 0.6 * pt));
            painter.setBrush(LineColour);
            Circle(painter, centre, mark);
        }
    }

    // The legend above the plot.
    qreal left = plot.left();
    qreal middle = area.top() + line * 0.9;
    const auto entry = [&](const QString& text, auto&& sample) {
        // A new row is begun only when two were allowed for, and never before a row's first entry,
        // so a text wider than the plot leaves no empty row above it.
        if (legendRows > 1 && left > plot.left() &&
            left + 16 * pt + metrics.horizontalAdvance(text) > plot.right()) {
            left = plot.left();
            middle += line * 1.2;
        }
        // The sample is centred 7 pt in, so a stroke of 14 pt ends 2 pt before the text. Samples
        // set pens of their own, which is why the black one is set again after each.
        sample(QPointF(left + 7 * pt, middle));
        painter.setPen(Qt::black);
        const qreal width = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(left + 16 * pt, middle - line / 2, width + 2 * pt, line),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        left += 16 * pt + width + 12 * pt;
    };
    entry(QStringLiteral("источник"), [&](QPointF at) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawRect(QRectF(at - QPointF(mark, mark), QSizeF(2 * mark, 2 * mark)));
    });
    entry(QStringLiteral("приёмник"), [&](QPointF at) {
        painter.setPen(QPen(LineColour, 1.5 * pt));
        // On a three-phase line the curves have entries of their own, so the receiver's sample is
        // the mark alone.
        if (profile.phases.empty())
            painter.drawLine(at - QPointF(7 * pt, 0), at + QPointF(7 * pt, 0));
        painter.setBrush(LineColour);
        Circle(painter, at, mark);
    });
    if (!profile.phases.empty()) {
        for (std::size_t p = 0; p < PhaseColours.size(); ++p) {
            entry(QStringLiteral("фаза %1").arg(QChar(u'A' + static_cast<char16_t>(p))),
                  [&](QPointF at) {
                      painter.setPen(QPen(PhaseColours[p], 1.5 * pt, PhaseStyles[p]));
                      painter.drawLine(at - QPointF(7 * pt, 0), at + QPointF(7 * pt, 0));
                  });
        }
    }
    entry(QStringLiteral("ниже допустимого"), [&](QPointF at) {
        painter.setPen(QPen(BelowColour.darker(130), 0.6 * pt));
        painter.setBrush(BelowColour);
        Triangle(painter, at, mark * 1.4);
    });
    entry(limitText, [&](QPointF at) {
        painter.setPen(limitPen);
        painter.drawLine(at - QPointF(7 * pt, 0), at + QPointF(7 * pt, 0));
    });
    painter.restore();
}

} // namespace kvarnelis::report
