// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/decimal_separator.h"

namespace kvarnelis::toolkit {

// Works on its own copy in two passes: under a comma locale "0.5" comes back as "0,5".
QString ToLocaleSeparator(QString text, const QLocale& locale) {
    const QString separator = locale.decimalPoint();
    text.replace(QLatin1Char('.'), separator);
    text.replace(QLatin1Char(','), separator);
    return text;
}

} // namespace kvarnelis::toolkit
