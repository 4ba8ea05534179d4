// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_guard.h"

#include "linefile/line_file.h"
#include "toolkit/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <string_view>

namespace kvarnelis::cli {

namespace {

// Whether two paths name one file: the same path, a link to it, or a hard
// link of it.
bool SameFile(const QString& a, const QString& b) {
    std::error_code error;
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), error);
    return !error && same;
}

bool HoldsLine(const QString& path) {
    const toolkit::FileBytes file = toolkit::ReadFileStart(path, MaxLineFileBytes);
    return file.bytes && IsLineFile(std::string_view(file.bytes->constData(),
                                                     static_cast<std::size_t>(file.bytes->size())));
}

} // namespace

std::optional<QString> OutputRefusal(const OutputKind& kind, const QStringList& inputs,
                                     const QString& output) {
    const QString shown = QDir::toNativeSeparators(output);
    const QString suffix = QString::fromLatin1(kind.suffix);
    if (!output.endsWith(suffix, Qt::CaseInsensitive))
        return QStringLiteral("%1 записывает %2 в файл с расширением %3, а «%4» — не такой")
            .arg(QString::fromLatin1(kind.option), QString::fromUtf8(kind.whatTo), suffix, shown);
    const QFileInfo info(output);
    if (!info.absoluteDir().exists())
        return QStringLiteral("нет папки «%1»").arg(QDir::toNativeSeparators(info.absolutePath()));
    if (!info.exists())
        return std::nullopt;
    for (const QString& input : inputs) {
        if (SameFile(input, output))
            return QStringLiteral("«%1» — это сам файл линии: %2 не записывается на его место")
                .arg(shown, QString::fromUtf8(kind.what));
    }
    if (HoldsLine(output))
        return QStringLiteral("«%1» — файл линии: %2 не записывается на его место")
            .arg(shown, QString::fromUtf8(kind.what));
    return std::nullopt;
}

} // namespace kvarnelis::cli
