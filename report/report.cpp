// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report.h"

#include "core/commands.h"
#include "core/listings.h"
#include "report/profile_chart.h"
#include "toolkit/files.h"
#include "toolkit/fonts.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace kvarnelis::report {

namespace {

constexpr qreal MarginMillimetres = 15;
constexpr qreal ChartHeightPoints = 300;

// One thing on a page: a line of text, a gap, or the chart.
struct Item {
    enum Kind { Text, Heading, Gap, Chart } kind;
    QString text = {};
};

std::vector<Item> Items(const ReportContent& content) {
    std::vector<Item> items{{Item::Heading, content.title}, {Item::Gap}};
    const auto section = [&](const QString& heading, const QString& text) {
        items.push_back({Item::Heading, heading});
        QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.size() > 1 && lines.back().isEmpty()) // the check report ends with LF
            lines.removeLast();
        for (const QString& line : lines)
            items.push_back({Item::Text, line});
        items.push_back({Item::Gap});
    };
    section(QStringLiteral("Введённые данные"), content.inputListing);
    section(QStringLiteral("Результат расчёта"), content.resultListing);
    section(content.checkHeading, content.checkReport);
    items.push_back({Item::Heading, QStringLiteral("График напряжения")});
    items.push_back({Item::Chart});
    return items;
}

} // namespace

ReportContent ReportOf(const LineState& state, std::string_view decimalSeparator,
                       const QString& programName) {
    return {.title = QStringLiteral("%1 — расчёт падения напряжения, %2")
                         .arg(programName, QDateTime::currentDateTime().toString(
                                               QStringLiteral("dd.MM.yyyy HH:mm"))),
            .inputListing = QString::fromStdString(LineListing(state, decimalSeparator)),
            .resultListing = QString::fromStdString(AnswerListing(state)),
            .checkHeading =
                QStringLiteral("Проверка линии при отклонении %1 %").arg(state.DeviationofVoltage),
            .checkReport = QString::fromStdString(CheckMessage(state)),
            .profile = ProfileOf(state)};
}

int PaintReport(QPagedPaintDevice& device, const ReportContent& content) {
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter));
    QPainter painter(&device);
    const qreal pt = device.logicalDpiY() / 72.0;
    QFont text(toolkit::FixedPitchFamily());
    text.setStyleHint(QFont::TypeWriter);
    text.setFixedPitch(true);
    text.setPointSizeF(9.5);
    QFont heading = text;
    heading.setBold(true);
    const qreal lineHeight = QFontMetricsF(text, &device).lineSpacing();
    const QRectF page(QPointF(0, 0),
                      device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const qreal footer = lineHeight * 2;
    const qreal chartHeight = ChartHeightPoints * pt;

    // Pages first, so that each can say how many there are.
    const std::vector<Item> items = Items(content);
    std::vector<std::vector<std::pair<const Item*, qreal>>> pages(1);
    qreal top = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        qreal height = item.kind == Item::Chart ? chartHeight : lineHeight;
        // A heading stays with the first line of its section.
        if (item.kind == Item::Heading && i + 1 < items.size())
            height += items[i + 1].kind == Item::Chart ? chartHeight : lineHeight;
        if (top + height > page.height() - footer && !pages.back().empty()) {
            pages.emplace_back();
            top = 0;
        }
        if (item.kind == Item::Gap && pages.back().empty())
            continue;
        pages.back().push_back({&item, top});
        top += item.kind == Item::Chart ? chartHeight : lineHeight;
    }

    const int count = static_cast<int>(pages.size());
    for (int number = 1; number <= count; ++number) {
        if (number > 1)
            device.newPage();
        for (const auto& [item, y] : pages[number - 1]) {
            switch (item->kind) {
            case Item::Text:
            case Item::Heading:
                painter.setFont(item->kind == Item::Heading ? heading : text);
                painter.drawText(QRectF(0, y, page.width(), lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, item->text);
                break;
            case Item::Chart:
                painter.setFont(text);
                DrawVoltageProfile(painter, QRectF(0, y, page.width(), chartHeight),
                                   content.profile);
                break;
            case Item::Gap:
                break;
            }
        }
        painter.setFont(text);
        painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Страница %1 из %2").arg(number).arg(count));
    }
    return count;
}

std::optional<QString> WriteReportPdf(const QString& path, const ReportContent& content) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        pdf.setCreator(QStringLiteral("Кварнелис"));
        pdf.setTitle(content.title);
        PaintReport(pdf, content);
    }
    return toolkit::WriteFileWhole(path, bytes.data());
}

} // namespace kvarnelis::report
