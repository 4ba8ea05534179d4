// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_commands.h"

#include "core/commands.h"
#include "core/element_entry.h"
#include "core/line_check.h"
#include "core/program_name.h"
#include "core/wire_tables.h"
#include "disk/disk_files.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"
#include "linetable/table_csv.h"
#include "proposal/proposal_text.h"
#include "report/report.h"
#include "toolkit/files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kvarnelis::cli {

namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// One LF at the end, whatever the text ended with.
std::string Ended(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text + '\n';
}

std::string Fault(const QString& text) {
    return "Кварнелис: " + Utf8(text) + "\n";
}

// A line read and calculated, with its listings.
struct Calculated {
    LineState line;
    Outcome outcome;
};

// The line read, with what was given in place of its own, and calculated;
// or why not. Every command that calculates comes in here.
std::variant<Calculated, QString> CalculatedLine(const QString& path, const std::string& separator,
                                                 const LineOverride& given = {}) {
    auto read = ReadLine(path);
    if (auto* fault = std::get_if<QString>(&read))
        return *fault;
    Calculated calculated{std::get<LineState>(std::move(read)), {}};
    if (given.deviation)
        ChangeDeviation(calculated.line, *given.deviation);
    if (given.method)
        calculated.line.Calculation.method = *given.method;
    if (given.protection) {
        Protection& protection = calculated.line.Calculation.protection;
        protection.device = given.protection->device;
        protection.ratedCurrent = given.protection->ratedCurrent;
    }
    calculated.outcome = RunCalculation(calculated.line, separator);
    // A refused calculation leaves the results not current, with its reason.
    if (!calculated.line.Calculated) {
        return QStringLiteral("не удалось рассчитать «%1»: %2")
            .arg(Shown(path), QString::fromStdString(calculated.outcome.message.value_or("")));
    }
    return calculated;
}

std::optional<QString> Write(const QString& path, const std::string& text) {
    if (const auto fault = toolkit::WriteFileWhole(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size()))))
        return QStringLiteral("не удалось сохранить «%1»: %2").arg(Shown(path), *fault);
    return std::nullopt;
}

// Columns padded to their widest cell, two spaces apart.
std::string TextTable(const QList<QStringList>& rows) {
    QList<int> widths;
    for (const QStringList& row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths << 0;
            widths[c] = std::max(widths[c], static_cast<int>(row[c].size()));
        }
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < row.size(); ++c)
            line += (c ? QStringLiteral("  ") : QString()) + row[c].leftJustified(widths[c]);
        text += line.trimmed() + QLatin1Char('\n');
    }
    return Utf8(text);
}

} // namespace

std::variant<LineState, QString> ReadLine(const QString& path) {
    auto read = ReadLineFromDisk(path);
    if (const auto* fault = std::get_if<QString>(&read))
        return QStringLiteral("не удалось открыть «%1»: %2").arg(Shown(path), *fault);
    return LineFrom(std::get<LineRecord>(read));
}

namespace {

// The files a --check names: each file as given, and for a folder every
// line file directly in it, in name order. A folder with none is a fault.
QStringList CheckedFiles(const QStringList& paths, CommandResult& result, bool& folder) {
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        folder = true;
        const QDir dir(path);
        const QString extension = QString::fromUtf8(
            LineFileExtension.data(), static_cast<qsizetype>(LineFileExtension.size()));
        QStringList names = dir.entryList({QStringLiteral("*.") + extension}, QDir::Files);
        std::sort(names.begin(), names.end());
        if (names.isEmpty()) {
            result.err += Fault(
                QStringLiteral("в папке «%1» нет файлов линий *.%2").arg(Shown(path), extension));
            result.status = Refused;
        }
        for (const QString& name : names)
            files << dir.filePath(name);
    }
    return files;
}

} // namespace

CommandResult CheckLines(const QStringList& paths, const LineOverride& given,
                         const std::string& decimalSeparator) {
    CommandResult result;
    bool folder = false;
    const QStringList files = CheckedFiles(paths, result, folder);
    const bool several = folder || files.size() > 1;
    int checked = 0, failing = 0, unread = 0;
    for (const QString& path : files) {
        auto read = CalculatedLine(path, decimalSeparator, given);
        if (const auto* fault = std::get_if<QString>(&read)) {
            result.err += Fault(*fault);
            result.status = Refused;
            ++unread;
            continue;
        }
        const auto& [line, calculated] = std::get<Calculated>(read);
        std::string part;
        if (several) {
            if (checked > 0)
                part += '\n';
            part += Utf8(path);
            part += '\n';
        }
        ++checked;
        const std::vector<CheckFinding> findings = CheckFindings(line);
        part += Ended(calculated.inputListing.value_or("")) + "\n" +
                Ended(calculated.resultListing.value_or("")) + "\n" +
                Ended(CheckMessage(line, findings));
        result.out += part;
        if (!findings.empty()) {
            ++failing;
            if (result.status == Passed)
                result.status = ProblemFound;
        }
    }
    if (several) {
        result.out += (checked > 0 ? "\n" : "") +
                      Utf8(QStringLiteral("Итого: проверено линий — %1, с проблемами — %2, не "
                                          "прочитано — %3\n")
                               .arg(checked)
                               .arg(failing)
                               .arg(unread));
    }
    return result;
}

CommandResult ExportCsv(const QString& path, const QString& out) {
    auto line = CalculatedLine(path, ",");
    if (auto* fault = std::get_if<QString>(&line))
        return {{}, Fault(*fault), Refused};
    if (const auto fault = Write(out, TableCsv(std::get<Calculated>(line).line)))
        return {{}, Fault(*fault), Refused};
    return {};
}

CommandResult SelectGauges(const QString& path, const SelectionOptions& options,
                           std::optional<Method> method, const std::optional<QString>& out) {
    auto read = ReadLine(path);
    if (auto* fault = std::get_if<QString>(&read))
        return {{}, Fault(*fault), Refused};
    LineState line = std::get<LineState>(read);
    LineState selected = line;
    if (method)
        selected.Calculation.method = *method;
    if (const auto refusal = SelectionRefusal(selected)) {
        return {{},
                Fault(QStringLiteral("не удалось подобрать сечения для «%1»: %2")
                          .arg(Shown(path), QString::fromStdString(*refusal))),
                Refused};
    }
    const GaugeProposal proposal = ProposeGauges(selected, options);
    // The dialog's own table and summary, as text.
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < ProposalColumnCount; ++c)
        header << ProposalTitle(static_cast<ProposalColumn>(c));
    rows << header;
    for (int r = 0; r < static_cast<int>(proposal.sections.size()); ++r) {
        QStringList row;
        for (int c = 0; c < ProposalColumnCount; ++c)
            row << ProposalCell(line, proposal, r, static_cast<ProposalColumn>(c));
        rows << row;
    }
    CommandResult result{TextTable(rows) + "\n" + Ended(Utf8(SelectionSummary(line, proposal))),
                         {},
                         proposal.found ? Passed : ProblemFound};
    if (proposal.found && out) {
        ApplyGauges(line, proposal);
        if (const auto fault = Write(*out, WriteLineFile(RecordOf(line))))
            return {result.out, Fault(*fault), Refused};
    }
    return result;
}

CommandResult WriteReport(const QString& path, const QString& out, bool appendix,
                          const std::string& decimalSeparator) {
    auto line = CalculatedLine(path, decimalSeparator);
    if (auto* fault = std::get_if<QString>(&line))
        return {{}, Fault(*fault), Refused};
    report::ReportContent content =
        report::ReportOf(std::get<Calculated>(line).line, decimalSeparator,
                         QString::fromUtf8(ProgramName), QFileInfo(path).absoluteFilePath());
    content.appendix = appendix;
    if (const auto fault = report::WriteReportPdf(out, content))
        return {{},
                Fault(QStringLiteral("не удалось сохранить «%1»: %2").arg(Shown(out), *fault)),
                Refused};
    return {};
}

} // namespace kvarnelis::cli
