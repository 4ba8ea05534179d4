// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kvarnelis::toolkit {

QString FixedPitchFamily() {
    const QString designed = QStringLiteral("Courier New");
    const QString twin = QStringLiteral("Liberation Mono");
    // families() lists what is installed; hasFamily() would resolve aliases
    // through fontconfig first, which costs more than the list.
    const QStringList installed = QFontDatabase::families();
    return installed.contains(designed) || !installed.contains(twin) ? designed : twin;
}

QString TextFamily() {
    return QStringLiteral("Liberation Sans");
}

} // namespace kvarnelis::toolkit
