// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

namespace kvarnelis::toolkit {

// The text with every "." and every "," turned into the locale's decimal
// separator, so that a number typed or listed with either reads alike in any
// locale.
QString ToLocaleSeparator(QString text, const QLocale& locale);

} // namespace kvarnelis::toolkit
