// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kvarnelis::toolkit {

// The program's fonts are Liberation 2 (Debian's fonts-liberation2), which
// has every character it writes: Cyrillic, the Greek φ and ρ, "√" and the
// subscripts of "U₀" and "ρ₁", which Liberation 1 lacks.

// "Courier New" where the system has it, else its metric twin of
// Liberation, which is what fontconfig would substitute. Naming the twin
// spares Qt a search of fontconfig's fallbacks.
QString FixedPitchFamily();

// The family of the report's text and of the voltage profile, set by name
// so that a page is laid out alike on every machine: "Liberation Sans".
QString TextFamily();

} // namespace kvarnelis::toolkit
