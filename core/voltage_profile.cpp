// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/voltage_profile.h"

#include "core/line_check.h"

#include <cmath>

namespace kvarnelis {

VoltageProfile ProfileOf(const LineState& state) {
    VoltageProfile profile{.points = {},
                           .limit = LowestPermittedVoltage(state),
                           .deviation = state.DeviationofVoltage};
    profile.points.push_back({0, static_cast<double>(state.VoltageofLine), false});
    const bool phases = state.Calculation.method == Method::Standard &&
                        state.Calculation.system == SupplySystem::ThreePhase;
    // The supply gets an entry here so that phases[i] belongs to points[i]. All three phases start
    // at the same voltage.
    if (phases)
        profile.phases.push_back(
            {profile.points[0].voltage, profile.points[0].voltage, profile.points[0].voltage});
    double distance = 0;
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        if (phases)
            profile.phases.push_back(state.PhaseVoltageonPoint[i]);
        distance += state.LengthofLine(i);
        // The check's own comparison, so that chart and report agree.
        profile.points.push_back(
            {distance, state.VoltageonSink[i], profile.limit > state.VoltageonSink[i]});
    }
    return profile;
}

std::vector<double> RoundTicks(double minimum, double maximum, int count) {
    if (!(maximum > minimum) || count < 1)
        return {minimum};
    // For 0 to 230 and a count of 5, rough is 46 and power is 10; 10 and 20 are too small, 50 is
    // enough, so the ticks run 0, 50 and on to 250.
    const double rough = (maximum - minimum) / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Stays in force when rough is above 5 times the power, as with 70, which gives a step of 100.
    double step = power * 10;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (power * factor >= rough) {
            step = power * factor;
            break;
        }
    }
    std::vector<double> ticks;
    // The small allowance keeps a maximum that is a multiple of step, but divides to a hair above
    // it, from gaining an extra tick; the start below does the same for the minimum.
    const double last = std::ceil(maximum / step - 1e-9);
    for (double k = std::floor(minimum / step + 1e-9); k <= last; ++k)
        ticks.push_back(k * step == 0 ? 0.0 : k * step); // no -0 on an axis
    return ticks;
}

} // namespace kvarnelis
