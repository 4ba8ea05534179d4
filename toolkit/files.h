// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kvarnelis::toolkit {

// The bytes of a file, at most maxBytes + 1 of them so that a reader can
// tell a file that is too long; or why it cannot be read, in Russian.
struct FileBytes {
    std::optional<QByteArray> bytes;
    QString fault;
};
FileBytes ReadFileStart(const QString& path, qint64 maxBytes);

// Writes the whole file or nothing: the bytes go to a file beside it, which
// replaces it only once all are written, so a failure leaves a file already
// there as it was. Why it failed, in Russian, or nothing.
std::optional<QString> WriteFileWhole(const QString& path, const QByteArray& bytes);

} // namespace kvarnelis::toolkit
