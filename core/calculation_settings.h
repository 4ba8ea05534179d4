// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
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

// The device at the head of the line that must disconnect a fault between
// phase and neutral (protection.h); with none, the line is not judged so.
enum class ProtectionDevice { None, BreakerB, BreakerC, BreakerD, FuseGG };

// The time within which the device must disconnect: a final circuit's
// 0,4 s or a distribution circuit's 5 s.
enum class DisconnectionTime { Final, Distribution };

struct Protection {
    ProtectionDevice device = ProtectionDevice::None;
    int ratedCurrent = 16; // In, A, one of the device's RatedCurrents
    // Zвн, the phase–neutral loop from the source to the line's start, Ohm;
    // none when not known.
    std::optional<double> sourceLoop{};
    DisconnectionTime time = DisconnectionTime::Final;

    bool operator==(const Protection&) const = default;
};

// The line's own settings of the standard method, which the simple method
// does not read, and of the protection, which either method's check reads.
struct CalculationSettings {
    Method method = Method::Simple;
    SupplySystem system = SupplySystem::SinglePhase;
    double reactance = 0.08;   // of each conductor, Ohm/km: cables and insulated wire
    double demandFactor = 1.0; // every receiver's power is multiplied by it
    Protection protection{};

    bool operator==(const CalculationSettings&) const = default;
};

// The phase a new element takes on a three-phase line: A, B, C, A, … by its
// number k from 1.
constexpr Phase PhaseByNumber(int k) {
    return static_cast<Phase>((k - 1) % 3);
}

} // namespace kvarnelis
