// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kvarnelis::toolkit {

bool InstallRussianTranslation() {
    // Kept for the whole run: the application holds only a pointer to it.
    static QTranslator qtbase;
    if (!qtbase.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&qtbase);
}

} // namespace kvarnelis::toolkit
