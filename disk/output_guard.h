// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kvarnelis::cli {

// What a command writes: its option, the ending its file must have, and
// what the file is called in a message.
struct OutputKind {
    const char* option; // "--report"
    const char* suffix; // ".pdf", in any letter case
    const char* what;   // "отчёт", "таблица"
    const char* whatTo; // after "записывает": "отчёт", "таблицу"
};

// Why `output` may not be written from the line files `inputs`, before
// anything is read or written: it does not end in the kind's suffix, it is
// one of the inputs (also through a link), it is a line file already, or its
// folder is missing. A command never replaces a line.
std::optional<QString> OutputRefusal(const OutputKind& kind, const QStringList& inputs,
                                     const QString& output);

} // namespace kvarnelis::cli
