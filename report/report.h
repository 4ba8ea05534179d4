// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "core/voltage_profile.h"

#include <QString>

#include <optional>
#include <string_view>

class QPagedPaintDevice;

namespace kvarnelis::report {

// What a report holds, in its order: a title line, the two listings as the
// panes show them, the check report as its message shows it, and the
// voltage profile.
struct ReportContent {
    QString title; // the program's name with the date and time
    QString inputListing;
    QString resultListing;
    QString checkHeading; // names the deviation the check was made for
    QString checkReport;
    VoltageProfile profile;
};

// The report of a calculated line, now: the listings with decimalSeparator
// as the window shows them, the check at the line's deviation.
ReportContent ReportOf(const LineState& state, std::string_view decimalSeparator,
                       const QString& programName);

// Lays the report out on A4 portrait pages of device, in a fixed-pitch font,
// breaking pages only between lines and numbering every page. Returns the
// number of pages.
int PaintReport(QPagedPaintDevice& device, const ReportContent& content);

// The report as a PDF file, written whole or not at all; why it failed, in
// Russian, or nothing.
std::optional<QString> WriteReportPdf(const QString& path, const ReportContent& content);

} // namespace kvarnelis::report
