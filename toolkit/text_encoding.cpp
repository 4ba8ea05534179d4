// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_encoding.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>

namespace kvarnelis::toolkit {

namespace {

// Tries UTF-8 first because it is the stricter test: Russian text in Windows-1251 rarely forms
// valid UTF-8, while almost any bytes decode as Windows-1251. Readable then screens that looser
// second reading.
bool Readable(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

} // namespace

std::optional<QByteArray> SpreadsheetTextAsUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Decoding happens on conversion to QString; with auto, hasError would be asked too early.
    const QString asUtf8 = utf8(bytes);
    if (!utf8.hasError())
        return bytes;
    // Qt reads the Windows code pages through ICU.
    QStringDecoder windows("windows-1251", QStringConverter::Flag::Stateless);
    if (!windows.isValid())
        return std::nullopt;
    const QString asWindows = windows(bytes);
    if (windows.hasError() || !Readable(asWindows))
        return std::nullopt;
    // The bytes CF F0 fail as UTF-8, read as "Пр" and leave as D0 9F D1 80.
    return asWindows.toUtf8();
}

} // namespace kvarnelis::toolkit
