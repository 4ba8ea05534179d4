// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kvarnelis::toolkit {

// The bytes of a file on disk, at most maxBytes + 1 of them so that a reader can
// tell a file that is too long; or why it cannot be read, in Russian. A
// named pipe or a device is refused at once, never waited on.
struct FileBytes {
    std::optional<QByteArray> bytes;
    QString fault;
};
FileBytes ReadFileStart(const QString& path, qint64 maxBytes);

// Why a file cannot be written at path, before anything is tried: its
// folder missing or closed to writing, a folder in its place, or the file
// read-only; nothing when it may be written.
std::optional<QString> WriteRefusal(const QString& path);

// A file's name of base and suffix that a Linux file system takes: at
// most 255 bytes of UTF-8, base shortened to fit, never inside a
// character.
QString FileNameWithin(QString base, const QString& suffix);

// A path in the current folder named after a line's title with suffix
// (".pdf"), what a file name cannot hold replaced; the folder alone for no
// title.
QString PathForTitle(QString title, const QString& suffix);

// Writes the whole file or nothing: the bytes go to a file beside it, which
// replaces it only once all are written, so a failure leaves a file already
// there as it was. Why it failed, in Russian, or nothing.
std::optional<QString> WriteFileWhole(const QString& path, const QByteArray& bytes);

} // namespace kvarnelis::toolkit
