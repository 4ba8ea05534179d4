// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_commands.h"

#include "core/commands.h"
#include "core/element_entry.h"
#include "core/line_check.h"
#include "core/program_name.h"
#include "core/wire_tables.h"
#include "disk/disk_files.h"
#include "disk/output_guard.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"
#include "linetable/table_csv.h"
#include "proposal/proposal_text.h"
#include "report/report.h"
#include "toolkit/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace kvarnelis::cli {

namespace {

// Carries out the commands on line files: checking, CSV export, selection of gauges and the PDF
// report. Checking, export and report go through CalculatedLine, which reads a line, puts in the
// overrides and calculates; selection takes the line from ReadLine and hands it to the proposal.
// Faults travel as QString and become standard error text with the status Refused. CheckLines
// writes to its Output file by file, while the others return a CommandResult for the caller to
// print. Paths stay as given for opening, and pass through ShownPath or ShownBytes only for
// messages.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString Shown(const QString& path) {
    return ShownPath(path);
}

// One LF at the end, whatever the text ended with.
std::string Ended(std::string text) {
    // Empty text comes out as a single LF, so a listing that is absent leaves an empty line.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text + '\n';
}

std::string Fault(const QString& text) {
    return "Кварнелис: " + Utf8(text) + "\n";
}

// Why a file of a name that is no UTF-8 is not read.
QString UnusableFault(const QString& shown) {
    return QStringLiteral("не удалось открыть «%1»: имя файла не в кодировке UTF-8, и по нему "
                          "файл не открыть; переименуйте файл")
        .arg(shown);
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
    // The overrides go into the state in memory before the calculation, so the results follow from
    // them; the file on disk keeps its own values.
    auto read = ReadLine(path);
    if (auto* fault = std::get_if<QString>(&read))
        return *fault;
    Calculated calculated{std::get<LineState>(std::move(read)), {}};
    if (given.deviation)
        ChangeDeviation(calculated.line, *given.deviation);
    if (given.method)
        calculated.line.Calculation.method = *given.method;
    // Only the device and its rated current are replaced; anything else in the protection stays as
    // the file has it.
    if (given.protection) {
        Protection& protection = calculated.line.Calculation.protection;
        protection.device = given.protection->device;
        protection.ratedCurrent = given.protection->ratedCurrent;
    }
    calculated.outcome = RunCalculation(calculated.line, separator);
    // A refused calculation leaves the results not current, with its reason.
    if (!ResultsCurrent(calculated.line)) {
        return QStringLiteral("не удалось рассчитать «%1»: %2")
            .arg(Shown(path), QString::fromStdString(calculated.outcome.message.value_or("")));
    }
    return calculated;
}

// Returns nothing on success, otherwise the whole message with the path in it. The size is passed
// along, so the text is not cut at a zero byte.
std::optional<QString> Write(const QString& path, const std::string& text) {
    if (const auto fault = toolkit::WriteFileWhole(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size()))))
        return QStringLiteral("не удалось сохранить «%1»: %2").arg(Shown(path), *fault);
    return std::nullopt;
}

// Columns padded to their widest cell, two spaces apart.
std::string TextTable(const QList<QStringList>& rows) {
    // Two passes: the widths must be known for all rows before the first is laid out. They are
    // counted in QString characters, not UTF-8 bytes, so "Медь" is 4 wide and not 8; that is why
    // the conversion comes last.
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

// Reads without calculating. SelectGauges depends on this, as it changes the method on a copy
// before anything is worked out.
std::variant<LineState, QString> ReadLine(const QString& path) {
    auto read = ReadLineFromDisk(path);
    if (const auto* fault = std::get_if<QString>(&read))
        return QStringLiteral("не удалось открыть «%1»: %2").arg(Shown(path), *fault);
    return LineFrom(std::get<LineRecord>(read));
}

namespace {

// The files a --check names: each file as given, and for a folder every
// entry directly in it whose name ends in .kvl, in name order, but the
// folders inside: a pipe, a link to a folder or to nothing is then refused
// by name, as a file given would be. A folder with none, or one that cannot be read, is
// a fault. Names that cannot be used as they are on disk are put among
// the unusable ones.
QStringList CheckedFiles(const QStringList& paths, Output& output, int& status, bool& folder,
                         UnusableNames& unusable) {
    // A fault in one path is written out and raises status to Refused, but the remaining paths are
    // still gone through. Status is never lowered here.
    QStringList files;
    // The dot belongs to the ending, so "akvl" does not match. The name must also be longer than
    // the ending, which leaves out a file called just ".kvl".
    const std::string extension = "." + std::string(LineFileExtension);
    for (const QString& path : paths) {
        // An unusable name is not looked up on disk, since its decoded form does not lead back to
        // the same bytes. It stays in the list, as does a path that does not exist, so that
        // CheckLines reports it and counts it as unread.
        if (unusable.contains(path) || !QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        // Set even if the folder turns out to hold one line or none, so that the output gets file
        // names and a total.
        folder = true;
        std::vector<std::string> names;
        std::error_code error;
        // Built from the bytes of the name, and read with the error_code overloads, so a folder
        // that cannot be opened sets error instead of throwing. A failed increment sets it too and
        // ends the loop.
        const std::filesystem::path dir(QFile::encodeName(path).toStdString());
        for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
             entry.increment(error)) {
            // A folder inside is not descended into; a link to one is named
            // as not read, as a pipe or a link to nothing is.
            std::error_code kind;
            // symlink_status looks at the link itself and not at its target, so a link to a folder
            // is not taken for a folder here.
            if (entry->symlink_status(kind).type() == std::filesystem::file_type::directory)
                continue;
            const std::string name = entry->path().filename().string();
            // The ending in any letter case, as "А.KVL" from a FAT disk.
            if (name.size() > extension.size() &&
                std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char a, char b) {
                    // Only the name's letter is lowered, so the extension must itself be in lower
                    // case. The cast is needed because tolower is undefined for a negative char.
                    return a == std::tolower(static_cast<unsigned char>(b));
                }))
                names.push_back(name);
        }
        // An error halfway also drops the names collected so far: a folder is checked whole or not
        // at all.
        if (error) {
            output.Err(Fault(QStringLiteral("папку «%1» не прочитать: %2")
                                 .arg(Shown(path), error == std::errc::permission_denied
                                                       ? QStringLiteral("нет прав на чтение")
                                                       : QStringLiteral("она не читается"))));
            status = Refused;
            continue;
        }
        // Directory iteration has no set order; sorting by bytes makes the output the same from
        // run to run.
        std::sort(names.begin(), names.end());
        if (names.empty()) {
            output.Err(Fault(QStringLiteral("в папке «%1» нет файлов линий *%2")
                                 .arg(Shown(path), QString::fromStdString(extension))));
            status = Refused;
        }
        for (const std::string& name : names) {
            // Joined as bytes, so that a name which is not UTF-8 reaches the round trip below
            // unchanged.
            const QByteArray bytes =
                QFile::encodeName(path) + '/' + QByteArray::fromStdString(name);
            const QString decoded = QFile::decodeName(bytes);
            // The decoded form is the key, since that is what goes into files and what CheckLines
            // looks up.
            if (QFile::encodeName(decoded) != bytes)
                unusable.insert(decoded, ShownBytes(bytes));
            files << decoded;
        }
    }
    return files;
}

} // namespace

QString ShownBytes(const QByteArray& bytes) {
    // Each run that is UTF-8 as it stands, and each byte that is not, apart.
    QString shown;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype length = 1;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the length of a UTF-8 sequence: 2 below 0xE0, 3 below 0xF0,
        // otherwise 4. 0xC0 and 0xC1 could only begin overlong forms, so they keep length 1 and
        // are escaped.
        if (lead >= 0xC2 && lead <= 0xF4)
            length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const QByteArray piece = bytes.mid(i, length);
        const QString text = QString::fromUtf8(piece);
        // The size test catches a sequence cut off by the end of the name, and the round trip
        // catches malformed ones. A genuine U+FFFD is escaped as well, so it cannot pass for a
        // decoding failure. The bytes D0 90 FF give "А\xFF": the first two decode as one letter,
        // the last does not.
        if (lead < 0x80 || (piece.size() == length && text.toUtf8() == piece &&
                            !text.contains(QChar::ReplacementCharacter))) {
            shown += text;
            i += length;
        } else {
            shown += QStringLiteral("\\x") +
                     QString::number(lead, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            // Only one byte is passed over, as the next may begin a valid sequence.
            ++i;
        }
    }
    // ASCII control characters came through the loop unchanged; they are escaped here.
    return ShownPath(shown);
}

// Keeps a path on one line of a message: line breaks, tabs and other control characters become
// escapes, 0x1B for one becoming \x1b. The result is for reading only and may no longer name the
// file.
QString ShownPath(const QString& path) {
    QString shown;
    for (const QChar c : QDir::toNativeSeparators(path)) {
        if (c == QLatin1Char('\n'))
            shown += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            shown += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            shown += QStringLiteral("\\r");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

int CheckLines(const QStringList& paths, const LineOverride& given,
               const std::string& decimalSeparator, Output& output, const UnusableNames& named) {
    // Refused outranks ProblemFound, which outranks Passed. With one sound line, one with a
    // problem and one unreadable, the total says 2 checked, 1 with problems, 1 not read, and the
    // status is Refused.
    int status = Passed;
    bool folder = false;
    // A copy, because CheckedFiles adds the names it finds in folders.
    UnusableNames unusable = named;
    const QStringList files = CheckedFiles(paths, output, status, folder, unusable);
    const bool several = folder || files.size() > 1;
    // A folder that is empty or cannot be read raises the status but is not counted in unread,
    // which counts files alone.
    int checked = 0, failing = 0, unread = 0;
    for (const QString& path : files) {
        auto read = unusable.contains(path)
                        ? std::variant<Calculated, QString>(UnusableFault(unusable.value(path)))
                        : CalculatedLine(path, decimalSeparator, given);
        if (const auto* fault = std::get_if<QString>(&read)) {
            output.Err(Fault(*fault));
            status = Refused;
            ++unread;
            continue;
        }
        // The second name binds to the Outcome, which holds the listings; the state with its
        // results is in line.
        const auto& [line, calculated] = std::get<Calculated>(read);
        std::string part;
        if (several) {
            // Tested before checked is raised, so the blank line stands between parts and not
            // above the first.
            if (checked > 0)
                part += '\n';
            part += Utf8(Shown(path));
            part += '\n';
        }
        ++checked;
        const std::vector<CheckFinding> findings = CheckFindings(line);
        part += Ended(calculated.inputListing.value_or("")) + "\n" +
                Ended(calculated.resultListing.value_or("")) + "\n" +
                Ended(CheckMessage(line, findings));
        // Once the output cannot be written, the remaining lines would be calculated for nothing,
        // so neither they nor the total follow.
        if (!output.Out(part))
            return Refused;
        if (!findings.empty()) {
            ++failing;
            // Only Passed is replaced, so a Refused from an earlier file or folder survives.
            if (status == Passed)
                status = ProblemFound;
        }
    }
    if (several) {
        const std::string total =
            (checked > 0 ? "\n" : "") +
            Utf8(QStringLiteral("Итого: проверено линий — %1, с проблемами — %2, не "
                                "прочитано — %3\n")
                     .arg(checked)
                     .arg(failing)
                     .arg(unread));
        if (!output.Out(total))
            return Refused;
    }
    return status;
}

// The output name is not examined here: the caller must have put it through OutputRefusal first.
// The file is written only after the calculation succeeds, so a refused line does not touch it.
CommandResult ExportCsv(const QString& path, const QString& out) {
    auto line = CalculatedLine(path, ",");
    if (auto* fault = std::get_if<QString>(&line))
        return {{}, Fault(*fault), Refused};
    if (const auto fault = Write(out, TableCsv(std::get<Calculated>(line).line)))
        return {{}, Fault(*fault), Refused};
    return {};
}

CommandResult SelectGauges(const QString& path, const SelectionOptions& options,
                           std::optional<Method> method, const std::optional<QString>& out,
                           bool overwrite) {
    // Done before the line is read, so an output name that is refused costs no search.
    if (out) {
        const OutputKind kind{"--select -o", ".kvl", "линия", "линию", true};
        if (const auto refusal = OutputRefusal(kind, {path}, *out, overwrite))
            return {{}, Fault(*refusal), Refused};
    }
    auto read = ReadLine(path);
    if (auto* fault = std::get_if<QString>(&read))
        return {{}, Fault(*fault), Refused};
    LineState line = std::get<LineState>(read);
    // Two states from here on: selected takes the method given and serves the search and the
    // verdict, while line keeps the file's own method and is the one saved. A method given for the
    // selection thus does not get into the output file.
    LineState selected = line;
    if (method)
        selected.Calculation.method = *method;
    if (options.rateCurrent && selected.Calculation.protection.device == ProtectionDevice::None) {
        return {{},
                Fault(QStringLiteral("у линии «%1» нет защиты, и подбирать номинальный ток "
                                     "(--rated-current) нечему")
                          .arg(Shown(path))),
                Refused};
    }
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
    // The cast relies on the columns being numbered from 0 to ProposalColumnCount - 1 without
    // gaps.
    for (int c = 0; c < ProposalColumnCount; ++c)
        header << ProposalTitle(static_cast<ProposalColumn>(c));
    rows << header;
    for (int r = 0; r < static_cast<int>(proposal.sections.size()); ++r) {
        QStringList row;
        for (int c = 0; c < ProposalColumnCount; ++c)
            row << ProposalCell(line, proposal, r, static_cast<ProposalColumn>(c));
        rows << row;
    }
    // Only a line that passes its check is proposed: a head current above
    // In, which no cross-section mends, fails it too.
    const bool passes = ProposalPasses(selected, proposal);
    // Put together before anything is saved, so the table is still printed if the write fails;
    // only the status and the error text then differ.
    CommandResult result{TextTable(rows) + "\n" + Ended(Utf8(SelectionSummary(selected, proposal))),
                         {},
                         passes ? Passed : ProblemFound};
    // A proposal that does not pass writes no file even when an output was named. The gauges go
    // into line only now, after the table has been made from its former state.
    if (passes && out) {
        ApplyGauges(line, proposal);
        if (const auto fault = Write(*out, WriteLineFile(RecordOf(line))))
            return {result.out, Fault(*fault), Refused};
    }
    return result;
}

// Needs the QGuiApplication that RunCommandLine creates for --report, because laying out the text
// takes fonts. As with ExportCsv, the caller has already examined the output name.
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
