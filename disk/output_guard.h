// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kvarnelis {

// What a command writes: its option, the ending its file must have, and
// what the file is called in a message.
struct OutputKind {
    const char* option; // "--report"
    const char* suffix; // ".pdf", in any letter case
    const char* what;   // "отчёт", "таблица"
    const char* whatTo; // after "записывает": "отчёт", "таблицу"
    // Only a line is ever written over another line, and only when told.
    bool mayReplaceLine = false;
};

// Why `output` may not be written from the line files `inputs`, before
// anything is read or written: its name is empty, it does not end in the
// kind's suffix, it is one of the inputs (also through a link), it is a line
// file already, or its folder is missing. A command never replaces a line
// unless its kind may and it is told to.
std::optional<QString> OutputRefusal(const OutputKind& kind, const QStringList& inputs,
                                     const QString& output, bool replaceLine = false);

// The part of it that the window's own dialogs need, whatever the name's
// ending: `output` is the line's own file, or another line file.
std::optional<QString> LineOverwriteRefusal(const char* what, const QStringList& inputs,
                                            const QString& output);

} // namespace kvarnelis
