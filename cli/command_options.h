// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kvarnelis::cli {

enum class Command { Check, Report, Select, Csv };

// An option of the command line: its names, its help, the name of its value
// (none for a flag), and the commands it belongs to. A command's own option
// belongs to that command alone; an option of no command is refused.
struct OptionRow {
    QStringList names; // the last is the long one, by which the code asks
    QString help;
    QString valueName;
    std::vector<Command> commands;
};

// Every option, in the order the help lists them.
std::vector<OptionRow> OptionRows();

} // namespace kvarnelis::cli
