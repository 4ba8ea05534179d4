// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/protection.h"

#include "core/wire.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kvarnelis {

namespace {

// Answers what a protective device is made in and what current trips it, and computes the fault
// loops that current can be compared with. The constant tables here give the ratings and the fuse
// currents, while a breaker's tripping current is a multiple of its rating. DeviceNamed accepts a
// code only if its rating is in the same tables, and ComputeFaultLoops sums the sections outward
// from the supply. No function changes the line or keeps state between calls.
constexpr std::array BreakerCurrents{6, 10, 13, 16, 20, 25, 32, 40, 50, 63, 80, 100, 125}; // A
// Entry i goes with entry i of both trip arrays, so a rating added here needs its two currents at
// the same place; a list left short would be filled with 0. The order must stay rising for the
// search in HeldRatedCurrent.
constexpr std::array FuseCurrents{6, 10, 16, 20, 25, 32, 40, 50, 63, 80, 100};             // A
// A gG fuse's current that melts it within 0,4 s and within 5 s, A, for each
// of FuseCurrents.
constexpr std::array<double, FuseCurrents.size()> FuseTrip04{47,  82,  110, 147, 183, 275,
                                                             320, 470, 550, 840, 1020};
constexpr std::array<double, FuseCurrents.size()> FuseTrip5{28,  46,  65,  85,  110, 150,
                                                            190, 250, 320, 425, 580};

} // namespace

const DeviceEntry& DeviceOf(ProtectionDevice device) {
    for (const DeviceEntry& entry : Devices) {
        if (entry.device == device)
            return entry;
    }
    // A kind absent from Devices is answered with its first row, "none".
    return Devices[0];
}

std::span<const int> RatedCurrents(ProtectionDevice device) {
    switch (device) {
    case ProtectionDevice::None:
        return {};
    case ProtectionDevice::FuseGG:
        return FuseCurrents;
    default:
        return BreakerCurrents;
    }
}

int HeldRatedCurrent(ProtectionDevice device, int ratedCurrent) {
    const auto currents = RatedCurrents(device);
    // With no device there is no list to hold to, and back() below needs one that is not empty.
    if (currents.empty())
        return ratedCurrent;
    // The first rating not below the given one: 13 A moved from a breaker to a fuse becomes 16 A,
    // and 125 A, above every fuse, becomes 100 A.
    const auto above = std::lower_bound(currents.begin(), currents.end(), ratedCurrent);
    return above == currents.end() ? currents.back() : *above;
}

double TripCurrent(const Protection& protection) {
    const double in = protection.ratedCurrent;
    switch (protection.device) {
    case ProtectionDevice::None:
        return 0;
    case ProtectionDevice::BreakerB:
        return 5 * in;
    case ProtectionDevice::BreakerC:
        return 10 * in;
    case ProtectionDevice::BreakerD:
        return 20 * in;
    case ProtectionDevice::FuseGG:
        break;
    }
    const auto at = std::find(FuseCurrents.begin(), FuseCurrents.end(), protection.ratedCurrent);
    // A rating the fuse is not made in has no curve; the readers refuse it.
    if (at == FuseCurrents.end())
        return 0;
    const auto i = static_cast<std::size_t>(at - FuseCurrents.begin());
    // The index found among the ratings picks the current: 16 A is entry 2, so 110 A for Final and
    // 65 A otherwise.
    return protection.time == DisconnectionTime::Final ? FuseTrip04[i] : FuseTrip5[i];
}

double LoopVoltageFactor(const Protection& protection) {
    // Tests whether a source loop was given, not its size: a given 0 still yields 0.95.
    return protection.sourceLoop ? 0.95 : 0.8;
}

std::optional<DeviceChoice> DeviceNamed(std::string_view code) {
    for (const DeviceEntry& entry : Devices) {
        if (entry.device == ProtectionDevice::None) {
            if (code == entry.code)
                return DeviceChoice{};
            continue;
        }
        // No device code begins another, so the first match settles the kind and a bad rating ends
        // the search at once.
        if (!code.starts_with(entry.code))
            continue;
        const std::string_view digits = code.substr(entry.code.size());
        int rated = 0;
        const auto [end, fault] =
            std::from_chars(digits.data(), digits.data() + digits.size(), rated);
        const auto currents = RatedCurrents(entry.device);
        // The digits must be used up and name a listed rating: "C", "C16A" and "C17" are all
        // refused.
        if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size() ||
            std::find(currents.begin(), currents.end(), rated) == currents.end())
            return std::nullopt;
        return DeviceChoice{entry.device, rated};
    }
    return std::nullopt;
}

double SectionLoop(double resistivity, double length, double gauge, double neutralGauge) {
    // Neither gauge may be 0 here: a neutral entered as 0 has to be replaced by the phase's before
    // the call.
    return ServiceResistivity(resistivity) * length * (1 / gauge + 1 / neutralGauge);
}

FaultLoops ComputeFaultLoops(const LineState& state) {
    const Protection& protection = state.Calculation.protection;
    const double drive = LoopVoltageFactor(protection) * state.VoltageofLine; // V
    FaultLoops loops;
    double impedance = protection.sourceLoop.value_or(0); // Ohm
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        const auto& wire = state.Elements[i].wire;
        // A chosen wire brings its own resistances per kilometre, used in place of the entered
        // resistivity and gauges. The sum is carried on, so each receiver's loop includes every
        // section before it.
        impedance += wire ? (ServiceOhmPerMetre(wire->r20PhaseOhmPerKm) +
                             ServiceOhmPerMetre(wire->r20NeutralOhmPerKm)) *
                                state.LengthofLine(i)
                          : SectionLoop(state.ResistivityofLine(i), state.LengthofLine(i),
                                        state.GaugeofLine(i), NeutralGauge(state, i));
        // Every section is at least 0,1 m long: the loop is never 0.
        loops.impedance.push_back(impedance);
        // Receiver k lands at [k - 1], unlike the line's arrays, which start at 1. With 230 V and
        // a factor of 0.95 the drive is 218.5 V, so a loop of 0.5 Ohm gives 437 A.
        loops.current.push_back(drive / impedance);
    }
    return loops;
}

} // namespace kvarnelis
