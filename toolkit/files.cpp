// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kvarnelis::toolkit {

FileBytes ReadFileStart(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.exists())
        return {std::nullopt, QStringLiteral("такого файла нет")};
    if (info.isDir())
        return {std::nullopt, QStringLiteral("это папка, а не файл")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, file.error() == QFileDevice::PermissionsError
                                  ? QStringLiteral("нет прав на чтение файла")
                                  : QStringLiteral("файл не читается")};
    }
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("файл не читается")};
    return {std::move(bytes), {}};
}

std::optional<QString> WriteFileWhole(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("нет папки «%1»").arg(info.absolutePath());
    if (info.isDir())
        return QStringLiteral("на этом месте папка");
    QSaveFile file(path);
    // Unbuffered, so that a write that fails shows here. Buffered, the bytes
    // go out only in commit(), which in Qt 6.4 then replaces the file with
    // what fitted and still reports success when the disk fills up.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.error() == QFileDevice::PermissionsError
                   ? QStringLiteral("нет прав на запись в эту папку")
                   : QStringLiteral("файл не создаётся");
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return QStringLiteral("файл не записался до конца: возможно, диск заполнен");
    }
    // Here the whole file is in place or nothing is.
    if (!file.commit()) {
        return file.error() == QFileDevice::PermissionsError
                   ? QStringLiteral("нет прав на запись")
                   : QStringLiteral("файл не записался: возможно, диск заполнен");
    }
    return std::nullopt;
}

} // namespace kvarnelis::toolkit
