// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/profile_view.h"

#include "report/profile_chart.h"

#include <QPainter>

namespace kvarnelis::report {

ProfileView::ProfileView(QWidget* parent)
    : QWidget(parent) {
    // Qt then skips clearing the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(480, 300);
}

void ProfileView::setProfile(std::optional<VoltageProfile> profile) {
    profile_ = std::move(profile);
    // Only schedules the repaint; paintEvent reads profile_ when it runs, and an empty one gives
    // the sentence instead of the chart.
    update();
}

QSize ProfileView::sizeHint() const {
    return {760, 460};
}

void ProfileView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // At the hinted 760 by 460 this leaves 736 by 436 to draw in.
    const QRectF area = QRectF(rect()).adjusted(12, 12, -12, -12);
    if (profile_) {
        DrawVoltageProfile(painter, area, *profile_);
        return;
    }
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, NoProfileText());
}

} // namespace kvarnelis::report
