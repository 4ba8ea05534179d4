// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kvarnelis::toolkit {

// "Courier New" where the system has it, else its metric twin of
// fonts-liberation, which is what fontconfig would substitute. Naming the
// twin spares Qt a search of fontconfig's fallbacks.
QString FixedPitchFamily();

} // namespace kvarnelis::toolkit
