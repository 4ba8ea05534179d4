// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace kvarnelis {

// How a line is calculated: receivers as constant resistances, as the
// program always has, or by IEC 60364-5-52 Annex G (standard_method.h).
enum class Method { Simple, Standard };

enum class SupplySystem { SinglePhase, ThreePhase };

// The phase a receiver hangs on; ABC shares its power equally between the
// three phases.
enum class Phase { A, B, C, ABC };

// The phases as the listings and the table name them, in the order above.
inline constexpr std::array<std::string_view, 4> PhaseNames{"A", "B", "C", "ABC"};
constexpr std::string_view PhaseName(Phase phase) {
    return PhaseNames[static_cast<std::size_t>(phase)];
}

// The line's own settings of the standard method; the simple method reads
// none of them.
struct CalculationSettings {
    Method method = Method::Simple;
    SupplySystem system = SupplySystem::SinglePhase;
    double reactance = 0.08;   // of each conductor, Ohm/km: cables and insulated wire
    double demandFactor = 1.0; // every receiver's power is multiplied by it

    bool operator==(const CalculationSettings&) const = default;
};

// The phase a new element takes on a three-phase line: A, B, C, A, … by its
// number k from 1.
constexpr Phase PhaseByNumber(int k) {
    return static_cast<Phase>((k - 1) % 3);
}

} // namespace kvarnelis
