// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/disk_files.h"

#include "linefile/line_file.h"
#include "toolkit/files.h"
#include "toolkit/text_encoding.h"

namespace kvarnelis {

namespace {

// Reads line files and table files from disk under a size limit, and gives back either the content
// or a fault text for the user. In both functions a failed read returns the toolkit's own fault,
// and only bytes that were read go on to the line reader or the text decoder.
constexpr qint64 MaxTableBytes = 1024 * 1024; // a full table takes about 8 KiB

} // namespace

std::variant<LineRecord, QString> ReadLineFromDisk(const QString& path) {
    const toolkit::FileBytes file = toolkit::ReadFileStart(path, MaxLineFileBytes);
    if (!file.bytes)
        return file.fault;
    // Every byte read, zero bytes too: the reader judges them.
    ReadResult read =
        ReadLineFile(file.bytes->constData(), static_cast<std::size_t>(file.bytes->size()));
    if (!read.line)
        return QString::fromStdString(read.fault);
    return std::move(*read.line);
}

std::variant<std::string, QString> ReadTableTextFromDisk(const QString& path) {
    const toolkit::FileBytes file = toolkit::ReadFileStart(path, MaxTableBytes);
    if (!file.bytes)
        return file.fault;
    // Checked before decoding, so an oversized file is refused whole rather than taken as a
    // shortened table.
    if (file.bytes->size() > MaxTableBytes)
        return QStringLiteral("файл слишком велик для таблицы линии");
    const auto text = toolkit::SpreadsheetTextAsUtf8(*file.bytes);
    if (!text)
        return QStringLiteral("текст файла не читается ни в кодировке UTF-8, ни в Windows-1251");
    return text->toStdString();
}

} // namespace kvarnelis
