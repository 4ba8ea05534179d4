// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linefile/line_record.h"

#include <QString>

#include <string>
#include <variant>

namespace kvarnelis {

// The line a line file on disk holds, or why it cannot be read, in words
// that follow "не удалось открыть «…»: ". Only a file on disk is read, at
// most MaxLineFileBytes of it.
std::variant<LineRecord, QString> ReadLineFromDisk(const QString& path);

// The text of a table file on disk as UTF-8, from UTF-8 or Windows-1251,
// or why it cannot be read, likewise.
std::variant<std::string, QString> ReadTableTextFromDisk(const QString& path);

} // namespace kvarnelis
