// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report.h"

#include "linetable/table_columns.h"
#include "report/profile_chart.h"
#include "toolkit/files.h"
#include "toolkit/fonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace kvarnelis::report {

namespace {

constexpr qreal MarginMillimetres = 12;
constexpr qreal ChartHeightPoints = 300;
constexpr qreal CellPaddingPoints = 3;
const QColor ProblemFill(ProblemRowFill.red, ProblemRowFill.green, ProblemRowFill.blue);

// One thing on a page, in the order it is read.
struct Item {
    enum Kind { Heading, Text, Mono, Gap, Chart, TableTitles, TableRow } kind;
    QString text = {};
    int row = 0; // of the table
};

void AddLines(std::vector<Item>& items, Item::Kind kind, const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.back().isEmpty()) // the check's text ends with LF
        lines.removeLast();
    for (const QString& line : lines)
        items.push_back({kind, line});
}

std::vector<Item> Items(const ReportContent& content) {
    std::vector<Item> items;
    // The header: the line, the program and the date, the file.
    if (!content.lineTitle.isEmpty())
        items.push_back({Item::Heading, QStringLiteral("Линия: ") + content.lineTitle});
    if (!content.lineObject.isEmpty())
        items.push_back({Item::Text, QStringLiteral("Объект: ") + content.lineObject});
    items.push_back({Item::Text, content.made});
    if (!content.sourceFile.isEmpty())
        items.push_back({Item::Text, QStringLiteral("Файл линии: ") + content.sourceFile});
    items.push_back({Item::Gap});

    items.push_back({Item::Heading, QStringLiteral("Итоги")});
    for (const QString& line : content.summary)
        items.push_back({Item::Text, line});
    items.push_back({Item::Gap});

    items.push_back({Item::Heading, QStringLiteral("Таблица линии")});
    items.push_back({Item::TableTitles});
    for (int row = 0; row < content.table.rows.size(); ++row)
        items.push_back({Item::TableRow, {}, row});
    items.push_back({Item::Gap});

    items.push_back({Item::Heading, QStringLiteral("График напряжения")});
    items.push_back({Item::Chart});
    items.push_back({Item::Gap});

    items.push_back({Item::Heading, content.checkHeading});
    AddLines(items, Item::Mono, content.checkReport);
    items.push_back({Item::Gap});

    // The appendix: both listings whole, as the panes show them.
    items.push_back({Item::Heading, QStringLiteral("Приложение. Введённые данные")});
    AddLines(items, Item::Mono, content.inputListing);
    items.push_back({Item::Gap});
    items.push_back({Item::Heading, QStringLiteral("Приложение. Результат расчёта")});
    AddLines(items, Item::Mono, content.resultListing);
    return items;
}

// The text broken into lines no wider than width, at spaces where it can
// be and inside a word where it must.
QStringList Wrapped(const QString& text, const QFont& font, QPaintDevice& device, qreal width) {
    QTextLayout layout(text, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The widths of the table's columns on a page of this width: each as wide
// as its widest cell and the longest word of its title, what is left
// shared out alike.
QList<qreal> ColumnWidths(const ReportTable& table, const QFontMetricsF& metrics, qreal width,
                          qreal padding, qreal mark) {
    QList<qreal> widths;
    for (int c = 0; c < table.titles.size(); ++c) {
        qreal widest = 0;
        for (const QString& word : table.titles[c].split(QLatin1Char(' ')))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        for (const QStringList& row : table.rows)
            widest = std::max(widest, metrics.horizontalAdvance(row.value(c)));
        widths << widest + 2 * padding;
    }
    // The problem mark has a place of its own before the number.
    if (!widths.isEmpty())
        widths[0] += mark;
    qreal total = 0;
    for (const qreal w : widths)
        total += w;
    const qreal share = widths.isEmpty() ? 0 : std::max<qreal>(0, width - total) / widths.size();
    for (qreal& w : widths)
        w += share;
    return widths;
}

// A small warning triangle: the problem rows are marked by a shape as
// well as a colour. It stands in a square as high as the row, at the left
// of the box.
void DrawMark(QPainter& painter, const QRectF& box) {
    const qreal side = box.height() * 0.6;
    const QPointF top(box.left() + side / 2 + box.height() * 0.15, box.center().y() - side / 2);
    QPainterPath triangle;
    triangle.moveTo(top);
    triangle.lineTo(top + QPointF(side / 2, side));
    triangle.lineTo(top + QPointF(-side / 2, side));
    triangle.closeSubpath();
    painter.fillPath(triangle, QColor(200, 60, 20));
}

} // namespace

int PaintReport(QPagedPaintDevice& device, const ReportContent& content) {
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter));
    QPainter painter(&device);
    const qreal pt = device.logicalDpiY() / 72.0;
    // Set letter by letter: a ligature such as "fi" would copy out of the
    // PDF as one character, and a path copied from the report would not be
    // the path.
    QFont text = painter.font();
    text.setStyleStrategy(QFont::PreferNoShaping);
    text.setPointSizeF(10);
    QFont heading = text;
    heading.setBold(true);
    heading.setPointSizeF(11);
    QFont cells = text;
    cells.setPointSizeF(8);
    QFont mono(toolkit::FixedPitchFamily());
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    mono.setStyleStrategy(QFont::PreferNoShaping);
    mono.setPointSizeF(9);
    const QFontMetricsF textMetrics(text, &device), cellMetrics(cells, &device),
        monoMetrics(mono, &device), headingMetrics(heading, &device);
    const QRectF page(QPointF(0, 0),
                      device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const qreal footer = textMetrics.lineSpacing() * 2;
    const qreal chartHeight = ChartHeightPoints * pt;
    const qreal padding = CellPaddingPoints * pt;

    const ReportTable& table = content.table;
    const qreal rowHeight = cellMetrics.lineSpacing() + 2 * padding;
    const QList<qreal> widths = ColumnWidths(table, cellMetrics, page.width(), padding, rowHeight);
    qreal titlesHeight = 0;
    for (int c = 0; c < table.titles.size(); ++c) {
        titlesHeight =
            std::max(titlesHeight, cellMetrics
                                       .boundingRect(QRectF(0, 0, widths[c] - 2 * padding, 1000),
                                                     Qt::TextWordWrap, table.titles[c])
                                       .height());
    }
    titlesHeight += 2 * padding;

    const auto height = [&](const Item& item) -> qreal {
        switch (item.kind) {
        case Item::Heading:
            return headingMetrics.lineSpacing() * 1.4;
        case Item::Text:
            return textMetrics.lineSpacing();
        case Item::Mono:
            return monoMetrics.lineSpacing();
        case Item::Gap:
            return textMetrics.lineSpacing();
        case Item::Chart:
            return chartHeight;
        case Item::TableTitles:
            return titlesHeight;
        case Item::TableRow:
            return rowHeight;
        }
        return 0;
    };

    // Pages first, so that each can say how many there are. A heading
    // stays with what follows it; a page that goes on with the table
    // starts with its titles again.
    // A name or an object longer than the page goes on over the next lines.
    std::vector<Item> items;
    for (const Item& item : Items(content)) {
        if (item.kind != Item::Heading && item.kind != Item::Text) {
            items.push_back(item);
            continue;
        }
        for (const QString& line :
             Wrapped(item.text, item.kind == Item::Heading ? heading : text, device, page.width()))
            items.push_back({item.kind, line});
    }
    const Item titles{Item::TableTitles};
    std::vector<std::vector<std::pair<const Item*, qreal>>> pages(1);
    qreal top = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        qreal needed = height(item);
        if (item.kind == Item::Heading && i + 1 < items.size())
            needed +=
                height(items[i + 1]) + (items[i + 1].kind == Item::TableTitles ? rowHeight : 0);
        if (top + needed > page.height() - footer && !pages.back().empty()) {
            pages.emplace_back();
            top = 0;
            if (item.kind == Item::TableRow) {
                pages.back().push_back({&titles, top});
                top += titlesHeight;
            }
        }
        if (item.kind == Item::Gap && pages.back().empty())
            continue;
        pages.back().push_back({&item, top});
        top += height(item);
    }

    const auto drawRow = [&](const QStringList& texts, qreal y, qreal h, bool titleRow,
                             bool problem) {
        qreal x = 0;
        if (problem)
            painter.fillRect(QRectF(0, y, page.width(), h), ProblemFill);
        // The rule above a row is drawn over its fill, so that none is lost
        // under the next row's; the titles have theirs below.
        painter.setPen(QPen(QColor(150, 150, 150), 0.5 * pt));
        const qreal rule = titleRow ? y + h : y;
        painter.drawLine(QPointF(0, rule), QPointF(page.width(), rule));
        painter.setPen(Qt::black);
        for (int c = 0; c < texts.size(); ++c) {
            const QRectF cell(x + padding, y + padding, widths[c] - 2 * padding, h - 2 * padding);
            if (problem && c == 0)
                DrawMark(painter, QRectF(x, y, widths[c], h));
            const Qt::Alignment align =
                titleRow ? Qt::AlignHCenter | Qt::AlignBottom
                         : (ColumnHoldsWords(ColumnAt(c)) ? Qt::AlignLeft : Qt::AlignRight) |
                               Qt::AlignVCenter;
            painter.drawText(cell, align | (titleRow ? Qt::TextWordWrap : Qt::TextDontClip),
                             texts[c]);
            x += widths[c];
        }
    };

    const int count = static_cast<int>(pages.size());
    for (int number = 1; number <= count; ++number) {
        if (number > 1)
            device.newPage();
        for (const auto& [item, y] : pages[number - 1]) {
            const qreal h = height(*item);
            switch (item->kind) {
            case Item::Heading:
            case Item::Text:
            case Item::Mono:
                painter.setFont(item->kind == Item::Heading ? heading
                                : item->kind == Item::Text  ? text
                                                            : mono);
                painter.drawText(QRectF(0, y, page.width(), h),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, item->text);
                break;
            case Item::Chart:
                painter.setFont(text);
                DrawVoltageProfile(painter, QRectF(0, y, page.width(), chartHeight),
                                   content.profile);
                break;
            case Item::TableTitles:
                painter.setFont(cells);
                drawRow(table.titles, y, h, true, false);
                break;
            case Item::TableRow:
                painter.setFont(cells);
                drawRow(table.rows[item->row], y, h, false, table.problems.value(item->row));
                if (item->row == table.rows.size() - 1) {
                    // The table's closing rule.
                    painter.setPen(QPen(QColor(150, 150, 150), 0.5 * pt));
                    painter.drawLine(QPointF(0, y + h), QPointF(page.width(), y + h));
                    painter.setPen(Qt::black);
                }
                break;
            case Item::Gap:
                break;
            }
        }
        // The foot: the line's name on the left, the page on the right.
        painter.setFont(text);
        const QRectF foot(0, page.height() - textMetrics.lineSpacing(), page.width(),
                          textMetrics.lineSpacing());
        const QString pageText = QStringLiteral("Страница %1 из %2").arg(number).arg(count);
        // A long name ends in an ellipsis before the page's number.
        const qreal room =
            page.width() - textMetrics.horizontalAdvance(pageText) - 2 * textMetrics.height();
        if (!content.lineTitle.isEmpty())
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter,
                             textMetrics.elidedText(content.lineTitle, Qt::ElideRight, room));
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, pageText);
    }
    return count;
}

std::optional<QString> WriteReportPdf(const QString& path, const ReportContent& content) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        pdf.setCreator(QStringLiteral("Кварнелис"));
        pdf.setTitle(content.lineTitle.isEmpty() ? content.made : content.lineTitle);
        PaintReport(pdf, content);
    }
    return toolkit::WriteFileWhole(path, bytes.data());
}

} // namespace kvarnelis::report
