// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

namespace kvarnelis::toolkit {

// A text file a spreadsheet saved, as UTF-8: as it stands when it is UTF-8,
// else read as Windows-1251, what a spreadsheet with Russian settings saves
// in on Windows. Nothing when it is neither: bytes that Windows-1251 leaves
// undefined or that decode to control characters other than tabs and line
// ends.
std::optional<QByteArray> SpreadsheetTextAsUtf8(const QByteArray& bytes);

} // namespace kvarnelis::toolkit
