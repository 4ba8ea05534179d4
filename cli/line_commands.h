// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "core/protection.h"

#include "core/line_state.h"
#include "selection/gauge_selection.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <variant>

namespace kvarnelis::cli {

// What a command leaves: its text for standard output and standard error,
// and the exit status.
struct CommandResult {
    std::string out;
    std::string err;
    int status = 0;
};

// Exit statuses.
inline constexpr int Passed = 0;
inline constexpr int ProblemFound = 1;
inline constexpr int Refused = 2;

// Where a command's text goes as it is made, so that a line checked is
// printed before the next is read: standard output and error, or strings.
class Output {
public:
    virtual ~Output() = default;
    // False when the text could not be written; nothing is written after.
    virtual bool Out(const std::string& text) = 0;
    virtual void Err(const std::string& text) = 0;
};

// The text kept, for a test or a benchmark.
class KeptOutput : public Output {
public:
    bool Out(const std::string& text) override {
        out += text;
        return true;
    }
    void Err(const std::string& text) override { err += text; }
    std::string out;
    std::string err;
};

// Names given on the command line that cannot be used as they are given:
// the name Qt made of their bytes, and the bytes as shown ("\xC4om.kvl").
using UnusableNames = QMap<QString, QString>;

// A path as messages show it: native separators, and a control character
// such as a line break written as an escape, so that one name stays on one
// line.
QString ShownPath(const QString& path);
// Bytes of a name that are no UTF-8, shown with \xNN for each such byte.
QString ShownBytes(const QByteArray& bytes);

// A line file read and ready to calculate, or why not, in a sentence.
std::variant<LineState, QString> ReadLine(const QString& path);

// What the command line may give in place of what a line file holds.
struct LineOverride {
    std::optional<int> deviation; // percent
    std::optional<Method> method;
    std::optional<DeviceChoice> protection; // on the line's own loop and time
};

// "--check": for each file the input listing, the result listing and the
// check's text, as the window shows them, with decimalSeparator; the path
// before each part when there are several files. A deviation or a method,
// when given, replaces the one stored. Each line's part goes out as soon
// as it is checked; the exit status, Refused too when a write failed.
int CheckLines(const QStringList& paths, const LineOverride& given,
               const std::string& decimalSeparator, Output& output,
               const UnusableNames& unusable = {});

// "--csv": the table of the line, calculated, as its export writes it.
CommandResult ExportCsv(const QString& path, const QString& out);

// "--select": the cross-section proposal as a text table and its summary;
// with `out`, the line with the proposal applied written there.
// The method, when given, replaces the line's own for the selection; the
// line written keeps its own.
CommandResult SelectGauges(const QString& path, const SelectionOptions& options,
                           std::optional<Method> method, const std::optional<QString>& out,
                           bool overwrite = false);

// "--report": the report of the line, calculated, as a PDF file, with the
// listings appended or not.
CommandResult WriteReport(const QString& path, const QString& out, bool appendix,
                          const std::string& decimalSeparator);

} // namespace kvarnelis::cli
