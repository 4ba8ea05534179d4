// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace kvarnelis::toolkit {

FileBytes ReadFileStart(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return {std::nullopt, QStringLiteral("это ссылка на «%1», а такого файла нет")
                                  .arg(QDir::toNativeSeparators(info.symLinkTarget()))};
    if (!info.exists())
        return {std::nullopt, QStringLiteral("такого файла нет")};
    if (info.isDir())
        return {std::nullopt, QStringLiteral("это папка, а не файл")};
    // A named pipe or a device would keep the reader waiting for bytes that
    // may never come; only a file on disk is read.
    if (!info.isFile())
        return {std::nullopt, QStringLiteral("это не обычный файл, а канал или устройство")};
    // Qt reports a file closed to reading as a plain failure to open.
    if (!info.isReadable())
        return {std::nullopt, QStringLiteral("нет прав на чтение файла")};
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

QString FileNameWithin(QString base, const QString& suffix) {
    constexpr qsizetype MaxNameBytes = 255; // NAME_MAX of ext4, XFS, Btrfs
    while (!base.isEmpty() && (base + suffix).toUtf8().size() > MaxNameBytes) {
        base.chop(base.size() >= 2 && base.back().isLowSurrogate() ? 2 : 1);
        base = base.trimmed();
    }
    return base + suffix;
}

QString PathForTitle(QString title, const QString& suffix) {
    title = title.trimmed();
    if (title.isEmpty())
        return QDir::currentPath();
    // A name may hold what a file name cannot.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        title.replace(c, QLatin1Char('_'));
    return QDir::current().filePath(FileNameWithin(title, suffix));
}

std::optional<QString> WriteRefusal(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!info.absoluteDir().exists())
        return QStringLiteral("нет папки «%1»").arg(folder);
    // A link to nothing is written through, to where it points.
    if (info.isSymLink() && !info.exists()) {
        const QFileInfo target(info.symLinkTarget());
        if (!target.absoluteDir().exists())
            return QStringLiteral("это ссылка на «%1», а папки «%2» нет")
                .arg(QDir::toNativeSeparators(target.absoluteFilePath()),
                     QDir::toNativeSeparators(target.absolutePath()));
    }
    if (info.isDir())
        return QStringLiteral("на этом месте папка");
    // The new bytes go to a file beside the old one, which takes its place:
    // the folder must take a new file, and a file that is there must take
    // being replaced.
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("нет прав на запись в папку «%1»").arg(folder);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("файл только для чтения, нет прав на запись в него");
    return std::nullopt;
}

std::optional<QString> WriteFileWhole(const QString& path, const QByteArray& bytes) {
    if (auto refusal = WriteRefusal(path))
        return refusal;
    const QFileInfo info(path);
    const auto failed = [&](const QString& otherwise) -> QString {
        // A write that stops short is nearly always a full disk; say so
        // only when the disk shows it.
        const QStorageInfo disk(info.absolutePath());
        if (disk.isValid() && disk.bytesAvailable() < bytes.size() + 4096)
            return QStringLiteral("на диске не хватает места");
        return otherwise;
    };
    QSaveFile file(path);
    // Unbuffered, so that a write that fails shows here. Buffered, the bytes
    // go out only in commit(), which in Qt 6.4 then replaces the file with
    // what fitted and still reports success when the disk fills up.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.error() == QFileDevice::PermissionsError
                   ? QStringLiteral("нет прав на запись в папку «%1»")
                         .arg(QDir::toNativeSeparators(info.absolutePath()))
                   : failed(QStringLiteral("файл не создаётся"));
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return failed(QStringLiteral("файл не записался до конца"));
    }
    // Here the whole file is in place or nothing is.
    if (!file.commit()) {
        return file.error() == QFileDevice::PermissionsError
                   ? QStringLiteral("нет прав на запись")
                   : failed(QStringLiteral("файл не записался"));
    }
    return std::nullopt;
}

} // namespace kvarnelis::toolkit
