// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "core/voltage_profile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

class QPagedPaintDevice;

namespace kvarnelis::report {

// The line's table as the report prints it: the titles, the cells of each
// row, and the rows the check reports.
struct ReportTable {
    QStringList titles;
    QList<bool> words; // of each column: words, set to the left, not numbers
    QList<QStringList> rows;
    QList<bool> problems; // of each row: any finding of the check for it, as ProblemRows
};

// Who designed the line and who checked it, for whom: the block the report
// proper ends with.
struct SignatureBlock {
    QString designedBy;
    QString checkedBy;
    QString organisation;
    QString projectCode;
};

// What a report holds, in its order: the header, the method and its
// assumptions, the summary with the totals, the table, the voltage profile,
// the findings and the conclusion, the signature block, and in an appendix,
// when it is wanted, the check's text as its box shows it and the two
// listings as the panes show them.
struct ReportContent {
    QString lineTitle;   // the line's name; empty when not given
    QString lineObject;  // what it supplies, likewise
    QString projectCode; // likewise
    QString made;        // the program, its version, the date and time
    QString sourceFile;  // the line's file; empty without one
    QStringList method;
    QStringList summary;
    ReportTable table;
    VoltageProfile profile;
    QStringList findings; // each naming its receiver or section
    QString conclusion;
    SignatureBlock signature;
    bool appendix = true;
    QString checkHeading; // names the deviation the check was made for
    QString checkReport;
    QString inputListing;
    QString resultListing;
};

// The report of a calculated line, now, with decimalSeparator as the window
// uses it; sourceFile is the line's file, or empty.
ReportContent ReportOf(const LineState& state, std::string_view decimalSeparator,
                       const QString& programName, const QString& sourceFile);

// Lays the report out on A4 landscape pages of device, breaking pages only
// between lines and rows, the table's titles again on each page it takes,
// and every page numbered with the line's name in its foot. Returns the
// number of pages.
int PaintReport(QPagedPaintDevice& device, const ReportContent& content);

// The report as a PDF file, written whole or not at all; why it failed, in
// Russian, or nothing.
std::optional<QString> WriteReportPdf(const QString& path, const ReportContent& content);

} // namespace kvarnelis::report
