// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "core/line_state.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kvarnelis {

// The protection at the head of the line: whether it disconnects a fault
// between phase and neutral at every receiver in time (IEC 60364-4-41,
// 411.4; ПУЭ 1.7.79), carries the line's current and protects every
// section against overload (IEC 60364-4-43, 433.1; ПУЭ 3.1.11).

// The device kinds in the order the dialog offers them, with their names.
struct DeviceEntry {
    ProtectionDevice device;
    std::string_view item; // the dialog's words: "автоматический выключатель C"
    std::string_view code; // as the line file, the command line and the report name it
};
inline constexpr DeviceEntry Devices[] = {
    {ProtectionDevice::None, "нет", "none"},
    {ProtectionDevice::BreakerB, "автоматический выключатель B", "B"},
    {ProtectionDevice::BreakerC, "автоматический выключатель C", "C"},
    {ProtectionDevice::BreakerD, "автоматический выключатель D", "D"},
    {ProtectionDevice::FuseGG, "предохранитель gG", "gG"},
};
const DeviceEntry& DeviceOf(ProtectionDevice device);

// The rated currents In the device is made in, A, rising.
std::span<const int> RatedCurrents(ProtectionDevice device);

// In kept as it is where the device is made in it, else the least listed
// above it, else the largest: what a change of the device kind leaves.
int HeldRatedCurrent(ProtectionDevice device, int ratedCurrent);

// Ia, the current that disconnects within the time, A: the top of a
// breaker's instantaneous band, 5, 10 or 20 times In (IEC 60898-1), or a gG
// fuse's current for 0,4 s or 5 s by its time–current curve.
double TripCurrent(const Protection& protection);

// c, the share of U₀ the fault loop is driven by: 0,95 when Zвн is known,
// 0,8 by the conventional method when it is not.
double LoopVoltageFactor(const Protection& protection);

// Section i's share of the fault loop, Ohm: its phase and its neutral
// (mm²) over its length (m) at the service temperature.
double SectionLoop(double resistivity, double length, double gauge, double neutralGauge);

// The phase–neutral fault loop at each receiver k, 1..count: Zп, Ohm, and
// Iк = c·U₀/Zп, A. Section i adds ρ₁·L·(1/S + 1/S_N), its phase and its
// neutral at the service temperature; Zвн counts as 0 when not known, and
// reactance is neglected, as the standards allow below 100 A.
struct FaultLoops {
    std::vector<double> impedance; // Ohm
    std::vector<double> current;   // A
};
FaultLoops ComputeFaultLoops(const LineState& state);

// A device kind with its In, as the command line names them: "C16", "gG25",
// or "none" with In 0; nothing for any other text.
struct DeviceChoice {
    ProtectionDevice device = ProtectionDevice::None;
    int ratedCurrent = 0; // A

    bool operator==(const DeviceChoice&) const = default;
};
std::optional<DeviceChoice> DeviceNamed(std::string_view code);

// Whether the line has a device to judge.
inline bool Protected(const LineState& state) {
    return state.Calculation.protection.device != ProtectionDevice::None;
}

} // namespace kvarnelis
