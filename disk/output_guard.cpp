// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/output_guard.h"

#include "linefile/line_file.h"
#include "toolkit/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <string_view>

namespace kvarnelis {

namespace {

// Whether two paths name one file: the same path, a link to it, or a hard
// link of it.
bool SameFile(const QString& a, const QString& b) {
    // With an error_code the comparison reports trouble instead of throwing.
    std::error_code error;
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), error);
    // A failed comparison, as when an input no longer exists, counts as two different files.
    return !error && same;
}

// Goes by the content, not the file name, so a line saved under another extension is still
// recognised. A file that cannot be read does not count as a line.
bool HoldsLine(const QString& path) {
    const toolkit::FileBytes file = toolkit::ReadFileStart(path, MaxLineFileBytes);
    return file.bytes && IsLineFile(std::string_view(file.bytes->constData(),
                                                     static_cast<std::size_t>(file.bytes->size())));
}

// The inputs are compared first and whatever replaceLine says, so permission to replace a line
// never extends to the one being read.
std::optional<QString> SameOrLine(const char* what, const QStringList& inputs,
                                  const QString& output, bool replaceLine) {
    const QString shown = QDir::toNativeSeparators(output);
    // A file that does not exist yet has nothing to lose, so neither test is needed.
    if (!QFileInfo::exists(output))
        return std::nullopt;
    for (const QString& input : inputs) {
        if (SameFile(input, output))
            return QStringLiteral("«%1» — это сам файл линии: %2 не записывается на его место")
                .arg(shown, QString::fromUtf8(what));
    }
    if (!replaceLine && HoldsLine(output))
        return QStringLiteral("«%1» — файл линии: %2 не записывается на его место")
            .arg(shown, QString::fromUtf8(what));
    return std::nullopt;
}

} // namespace

// The first rule broken gives the answer, and nothing returned means the output may be written.
// The name is judged before the disk is touched.
std::optional<QString> OutputRefusal(const OutputKind& kind, const QStringList& inputs,
                                     const QString& output, bool replaceLine) {
    if (output.isEmpty())
        return QStringLiteral("%1: имя файла не задано").arg(QString::fromLatin1(kind.option));
    const QString shown = QDir::toNativeSeparators(output);
    const QString suffix = QString::fromLatin1(kind.suffix);
    // Case is ignored, so with a suffix of .txt the name A.TXT passes.
    if (!output.endsWith(suffix, Qt::CaseInsensitive))
        return QStringLiteral("%1 записывает %2 в файл с расширением %3, а «%4» — не такой")
            .arg(QString::fromLatin1(kind.option), QString::fromUtf8(kind.whatTo), suffix, shown);
    // A bare file name resolves against the current directory, so that is the folder tested.
    const QFileInfo info(output);
    if (!info.absoluteDir().exists())
        return QStringLiteral("нет папки «%1»").arg(QDir::toNativeSeparators(info.absolutePath()));
    // A line is written over its own input never, and over any other file
    // only when told.
    if (const auto refusal = SameOrLine(kind.what, inputs, output, kind.mayReplaceLine))
        return refusal;
    // SameOrLine was given mayReplaceLine, so for such a kind an existing line file gets past it
    // and is stopped here unless replaceLine is set. Other kinds skip this test and replace an
    // existing file that is not a line.
    if (kind.mayReplaceLine && !replaceLine && QFileInfo::exists(output))
        return QStringLiteral("«%1» уже есть: чтобы записать %2 на его место, добавьте --overwrite")
            .arg(shown, QString::fromUtf8(kind.whatTo));
    return std::nullopt;
}

// Passing false refuses every existing file recognised as a line, input or not. Suffix and folder
// are not looked at here.
std::optional<QString> LineOverwriteRefusal(const char* what, const QStringList& inputs,
                                            const QString& output) {
    return SameOrLine(what, inputs, output, false);
}

} // namespace kvarnelis
