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
#include <array>
#include <numeric>
#include <vector>

namespace kvarnelis::report {

namespace {

constexpr qreal MarginMillimetres = 12;
constexpr qreal ChartHeightPoints = 300;
constexpr qreal CellPaddingPoints = 3;
constexpr qreal WordColumnShare = 0.2; // of the page's width, at most
// The signature block: its share of the page's width, and its columns'
// shares of that.
constexpr qreal SignatureShare = 0.6;
constexpr std::array<qreal, 4> SignatureColumns{0.22, 0.38, 0.22, 0.18};
const QColor ProblemFill(ProblemRowFill.red, ProblemRowFill.green, ProblemRowFill.blue);

// One thing on a page, in the order it is read.
struct Item {
    enum Kind { Heading, Text, Mono, Gap, Chart, TableTitles, TableRow, Signature } kind;
    QString text = {};
    int row = 0;   // of the table
    int lines = 1; // a table row's, its longest name wrapped; the signature's texts below it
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
    // The header: the line, the project, the program and the date, the file.
    if (!content.lineTitle.isEmpty())
        items.push_back({Item::Heading, QStringLiteral("Линия: ") + content.lineTitle});
    if (!content.lineObject.isEmpty())
        items.push_back({Item::Text, QStringLiteral("Объект: ") + content.lineObject});
    if (!content.projectCode.isEmpty())
        items.push_back({Item::Text, QStringLiteral("Шифр проекта: ") + content.projectCode});
    items.push_back({Item::Text, content.made});
    if (!content.sourceFile.isEmpty())
        items.push_back({Item::Text, QStringLiteral("Файл линии: ") + content.sourceFile});
    items.push_back({Item::Gap});

    const auto part = [&items](const QString& heading, const QStringList& lines) {
        items.push_back({Item::Heading, heading});
        for (const QString& line : lines)
            items.push_back({Item::Text, line});
        items.push_back({Item::Gap});
    };
    part(QStringLiteral("Метод расчёта и допущения"), content.method);
    part(QStringLiteral("Итоги"), content.summary);

    items.push_back({Item::Heading, QStringLiteral("Таблица линии")});
    items.push_back({Item::TableTitles});
    for (int row = 0; row < content.table.rows.size(); ++row)
        items.push_back({Item::TableRow, {}, row});
    items.push_back({Item::Gap});

    items.push_back({Item::Heading, QStringLiteral("График напряжения")});
    items.push_back({Item::Chart});
    items.push_back({Item::Gap});

    part(QStringLiteral("Замечания и заключение"),
         (content.findings.isEmpty() ? QStringList{QStringLiteral("Замечаний нет.")}
                                     : content.findings) +
             QStringList{QString(), content.conclusion});

    items.push_back({Item::Heading, QStringLiteral("Подписи")});
    items.push_back({Item::Signature});
    if (!content.appendix)
        return items;
    items.push_back({Item::Gap});

    // The appendix: the check's text and both listings whole, as the window
    // shows them.
    items.push_back({Item::Heading, QStringLiteral("Приложение. ") + content.checkHeading});
    AddLines(items, Item::Mono, content.checkReport);
    items.push_back({Item::Gap});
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
// shared out alike. A column of words, as the names, takes at most a share
// of the page, and its longer cells wrap.
QList<qreal> ColumnWidths(const ReportTable& table, const QFontMetricsF& metrics, qreal width,
                          qreal padding, qreal mark) {
    QList<qreal> widths;
    for (int c = 0; c < table.titles.size(); ++c) {
        qreal title = 0;
        for (const QString& word : table.titles[c].split(QLatin1Char(' ')))
            title = std::max(title, metrics.horizontalAdvance(word));
        qreal widest = 0;
        for (const QStringList& row : table.rows)
            widest = std::max(widest, metrics.horizontalAdvance(row.value(c)));
        if (table.words.value(c))
            widest = std::min(widest, width * WordColumnShare);
        widths << std::max(title, widest) + 2 * padding;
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

// The report's fonts and measures on one device, px.
struct Measures {
    QFont text;
    QFont heading;
    QFont cells;
    QFont mono;
    QRectF page;
    qreal pt = 1; // px a point
    qreal footer = 0;
    qreal chart = 0;
    qreal padding = 0;
    qreal rowHeight = 0;
    qreal cellLine = 0; // a wrapped cell's each further line
    qreal titlesHeight = 0;
    QList<qreal> widths;                  // of the table's columns
    std::array<qreal, 3> signatureRows{}; // the titles', the designer's, the checker's

    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, device); }
    QPaintDevice* device = nullptr;

    qreal Height(const Item& item) const {
        switch (item.kind) {
        case Item::Heading:
            return Metrics(heading).lineSpacing() * 1.4;
        case Item::Text:
        case Item::Gap:
            return Metrics(text).lineSpacing();
        case Item::Mono:
            return Metrics(mono).lineSpacing();
        case Item::Chart:
            return chart;
        case Item::TableTitles:
            return titlesHeight;
        case Item::TableRow:
            return rowHeight + (item.lines - 1) * cellLine;
        case Item::Signature:
            return signatureRows[0] + signatureRows[1] + signatureRows[2] +
                   (item.lines + 0.5) * Metrics(text).lineSpacing();
        }
        return 0;
    }
};

// The lines under the signature block's table: the organisation and the
// project code.
QStringList SignatureTexts(const SignatureBlock& signature) {
    return {QStringLiteral("Организация: ") + signature.organisation,
            QStringLiteral("Шифр проекта: ") + signature.projectCode};
}

Measures MeasuresOf(QPagedPaintDevice& device, const QFont& base, const ReportContent& content) {
    const ReportTable& table = content.table;
    Measures m;
    m.device = &device;
    m.pt = device.logicalDpiY() / 72.0;
    // Set letter by letter: a ligature such as "fi" would copy out of the
    // PDF as one character, and a path copied from the report would not be
    // the path.
    m.text = base;
    m.text.setFamily(toolkit::TextFamily());
    m.text.setStyleStrategy(QFont::PreferNoShaping);
    m.text.setPointSizeF(10);
    m.heading = m.text;
    m.heading.setBold(true);
    m.heading.setPointSizeF(11);
    m.cells = m.text;
    m.cells.setPointSizeF(8);
    m.mono = QFont(toolkit::FixedPitchFamily());
    m.mono.setStyleHint(QFont::TypeWriter);
    m.mono.setFixedPitch(true);
    m.mono.setStyleStrategy(QFont::PreferNoShaping);
    m.mono.setPointSizeF(9);
    m.page =
        QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    m.footer = m.Metrics(m.text).lineSpacing() * 2;
    m.chart = ChartHeightPoints * m.pt;
    m.padding = CellPaddingPoints * m.pt;
    // A table wider than the page, with the standard method's and the
    // protection's columns, is set smaller until it fits: no column may be
    // cut off at the page's edge.
    const auto total = [](const QList<qreal>& widths) {
        return std::accumulate(widths.begin(), widths.end(), qreal(0));
    };
    for (int fits = 0; fits < 4; ++fits) {
        const QFontMetricsF cells = m.Metrics(m.cells);
        m.rowHeight = cells.lineSpacing() + 2 * m.padding;
        m.widths = ColumnWidths(table, cells, m.page.width(), m.padding, m.rowHeight);
        if (total(m.widths) <= m.page.width())
            break;
        m.cells.setPointSizeF(m.cells.pointSizeF() * m.page.width() / total(m.widths) * 0.98);
    }
    const QFontMetricsF cells = m.Metrics(m.cells);
    m.cellLine = cells.lineSpacing();
    for (int c = 0; c < table.titles.size(); ++c) {
        m.titlesHeight = std::max(m.titlesHeight,
                                  cells
                                      .boundingRect(QRectF(0, 0, m.widths[c] - 2 * m.padding, 1000),
                                                    Qt::TextWordWrap, table.titles[c])
                                      .height());
    }
    m.titlesHeight += 2 * m.padding;
    // Room to sign in each row, and for a name as long as it may be.
    const qreal line = m.Metrics(m.text).lineSpacing();
    const qreal names = m.page.width() * SignatureShare * SignatureColumns[1] - 2 * m.padding;
    m.signatureRows[0] = line + 2 * m.padding;
    for (int row = 1; row <= 2; ++row) {
        const QString& name = row == 1 ? content.signature.designedBy : content.signature.checkedBy;
        const auto lines = static_cast<qreal>(Wrapped(name, m.text, device, names).size());
        m.signatureRows[static_cast<std::size_t>(row)] =
            std::max<qreal>(2, lines) * line + 2 * m.padding;
    }
    return m;
}

// The report's items, a name or an object longer than the page going on
// over the next lines.
std::vector<Item> WrappedItems(const ReportContent& content, const Measures& m) {
    std::vector<Item> items;
    for (Item item : Items(content)) {
        if (item.kind == Item::TableRow) {
            // As many lines as its longest cell of words wraps into.
            const QStringList& cells = content.table.rows[item.row];
            for (int c = 0; c < cells.size(); ++c) {
                if (content.table.words.value(c))
                    item.lines = std::max<int>(
                        item.lines, static_cast<int>(Wrapped(cells[c], m.cells, *m.device,
                                                             m.widths[c] - 2 * m.padding)
                                                         .size()));
            }
        }
        if (item.kind == Item::Signature) {
            item.lines = 0;
            for (const QString& text : SignatureTexts(content.signature))
                item.lines +=
                    static_cast<int>(Wrapped(text, m.text, *m.device, m.page.width()).size());
        }
        if (item.kind != Item::Heading && item.kind != Item::Text) {
            items.push_back(item);
            continue;
        }
        for (const QString& line :
             Wrapped(item.text, item.kind == Item::Heading ? m.heading : m.text, *m.device,
                     m.page.width()))
            items.push_back({item.kind, line});
    }
    return items;
}

// The items of each page with where each starts. A heading stays with what
// follows it; a page that goes on with the table starts with its titles
// again, the titles item given.
using Pages = std::vector<std::vector<std::pair<const Item*, qreal>>>;

Pages Paginate(const std::vector<Item>& items, const Item& titles, const Measures& m) {
    Pages pages(1);
    qreal top = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        qreal needed = m.Height(item);
        if (item.kind == Item::Heading && i + 1 < items.size())
            needed +=
                m.Height(items[i + 1]) + (items[i + 1].kind == Item::TableTitles ? m.rowHeight : 0);
        if (top + needed > m.page.height() - m.footer && !pages.back().empty()) {
            pages.emplace_back();
            top = 0;
            if (item.kind == Item::TableRow) {
                pages.back().push_back({&titles, top});
                top += m.titlesHeight;
            }
        }
        if (item.kind == Item::Gap && pages.back().empty())
            continue;
        pages.back().push_back({&item, top});
        top += m.Height(item);
    }
    return pages;
}

void DrawRule(QPainter& painter, const Measures& m, qreal y) {
    painter.setPen(QPen(QColor(150, 150, 150), 0.5 * m.pt));
    painter.drawLine(QPointF(0, y), QPointF(m.page.width(), y));
    painter.setPen(Qt::black);
}

// A row of the table, or its titles, from y down h.
void DrawRow(QPainter& painter, const Measures& m, const QStringList& texts,
             const QList<bool>& words, qreal y, qreal h, bool titleRow, bool problem) {
    if (problem)
        painter.fillRect(QRectF(0, y, m.page.width(), h), ProblemFill);
    // The rule above a row is drawn over its fill, so that none is lost
    // under the next row's; the titles have theirs below.
    DrawRule(painter, m, titleRow ? y + h : y);
    qreal x = 0;
    for (int c = 0; c < texts.size(); ++c) {
        const QRectF cell(x + m.padding, y + m.padding, m.widths[c] - 2 * m.padding,
                          h - 2 * m.padding);
        // The mark as large on a row of wrapped names as on any other.
        if (problem && c == 0)
            DrawMark(painter, QRectF(x, y + (h - m.rowHeight) / 2, m.widths[c], m.rowHeight));
        const Qt::Alignment align =
            titleRow ? Qt::AlignHCenter | Qt::AlignBottom
                     : (words.value(c) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        // A cell of words in the lines it was measured in.
        const QString text =
            !titleRow && words.value(c)
                ? Wrapped(texts[c], painter.font(), *m.device, cell.width()).join(QLatin1Char('\n'))
                : texts[c];
        painter.drawText(cell, align | (titleRow ? Qt::TextWordWrap : Qt::TextDontClip), text);
        x += m.widths[c];
    }
}

// The signature block: who designed and who checked, with an empty cell to
// sign in and one for the date each, then the organisation and the code.
void DrawSignature(QPainter& painter, const Measures& m, const SignatureBlock& signature, qreal y) {
    painter.setFont(m.text);
    const qreal width = m.page.width() * SignatureShare;
    const std::array<QStringList, 3> rows{
        QStringList{QString(), QStringLiteral("Фамилия, инициалы"), QStringLiteral("Подпись"),
                    QStringLiteral("Дата")},
        QStringList{QStringLiteral("Разработал"), signature.designedBy, QString(), QString()},
        QStringList{QStringLiteral("Проверил"), signature.checkedBy, QString(), QString()}};
    painter.setPen(QPen(Qt::black, 0.5 * m.pt));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const qreal h = m.signatureRows[r];
        qreal x = 0;
        for (std::size_t c = 0; c < SignatureColumns.size(); ++c) {
            const qreal w = width * SignatureColumns[c];
            const QRectF box(x, y, w, h);
            painter.drawRect(box);
            const QRectF inside = box.adjusted(m.padding, m.padding, -m.padding, -m.padding);
            painter.drawText(
                inside, (r == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                Wrapped(rows[r][static_cast<int>(c)], m.text, *m.device, inside.width())
                    .join(QLatin1Char('\n')));
            x += w;
        }
        y += h;
    }
    painter.setPen(Qt::black);
    const qreal line = m.Metrics(m.text).lineSpacing();
    y += line / 2;
    for (const QString& text : SignatureTexts(signature)) {
        for (const QString& wrapped : Wrapped(text, m.text, *m.device, m.page.width())) {
            painter.drawText(QRectF(0, y, m.page.width(), line),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, wrapped);
            y += line;
        }
    }
}

void DrawItem(QPainter& painter, const Measures& m, const ReportContent& content, const Item& item,
              qreal y) {
    const qreal h = m.Height(item);
    const ReportTable& table = content.table;
    switch (item.kind) {
    case Item::Heading:
    case Item::Text:
    case Item::Mono:
        painter.setFont(item.kind == Item::Heading ? m.heading
                        : item.kind == Item::Text  ? m.text
                                                   : m.mono);
        painter.drawText(QRectF(0, y, m.page.width(), h),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, item.text);
        break;
    case Item::Chart:
        painter.setFont(m.text);
        DrawVoltageProfile(painter, QRectF(0, y, m.page.width(), m.chart), content.profile);
        break;
    case Item::TableTitles:
        painter.setFont(m.cells);
        DrawRow(painter, m, table.titles, table.words, y, h, true, false);
        break;
    case Item::TableRow:
        painter.setFont(m.cells);
        DrawRow(painter, m, table.rows[item.row], table.words, y, h, false,
                table.problems.value(item.row));
        if (item.row == table.rows.size() - 1)
            DrawRule(painter, m, y + h); // the table's closing rule
        break;
    case Item::Signature:
        DrawSignature(painter, m, content.signature, y);
        break;
    case Item::Gap:
        break;
    }
}

// The foot: the line's name on the left, the page on the right; a long
// name ends in an ellipsis before the page's number.
void DrawFoot(QPainter& painter, const Measures& m, const QString& lineTitle, int number,
              int count) {
    painter.setFont(m.text);
    const QFontMetricsF metrics = m.Metrics(m.text);
    const QRectF foot(0, m.page.height() - metrics.lineSpacing(), m.page.width(),
                      metrics.lineSpacing());
    const QString pageText = QStringLiteral("Страница %1 из %2").arg(number).arg(count);
    const qreal room = m.page.width() - metrics.horizontalAdvance(pageText) - 2 * metrics.height();
    if (!lineTitle.isEmpty())
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(lineTitle, Qt::ElideRight, room));
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, pageText);
}

} // namespace

int PaintReport(QPagedPaintDevice& device, const ReportContent& content) {
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter));
    QPainter painter(&device);
    const Measures measures = MeasuresOf(device, painter.font(), content);
    // Pages first, so that each can say how many there are.
    const std::vector<Item> items = WrappedItems(content, measures);
    const Item titles{Item::TableTitles};
    const Pages pages = Paginate(items, titles, measures);
    const int count = static_cast<int>(pages.size());
    for (int number = 1; number <= count; ++number) {
        if (number > 1)
            device.newPage();
        for (const auto& [item, y] : pages[number - 1])
            DrawItem(painter, measures, content, *item, y);
        DrawFoot(painter, measures, content.lineTitle, number, count);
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
