// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/standard_method.h"

#include "core/ladder.h"
#include "core/wire.h"
#include "core/wire_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvarnelis {

namespace {

using Phasor = std::complex<double>;

// Phase A at 0°, B at −120°, C at +120°.
Phasor Unit(int phase) {
    constexpr double third = 2 * std::numbers::pi / 3;
    // Any number but 0 and 1 gets C's angle, so callers pass only 0, 1 or 2.
    const double angle = phase == 0 ? 0.0 : phase == 1 ? -third : third;
    return std::polar(1.0, angle);
}

// What receiver draws on each phase, A.
PhaseTriple Drawn(const StandardReceiver& receiver, double supply, double demandFactor) {
    // Starts at zero on all three phases, so a receiver on one phase adds nothing to the other two
    // when ComputeStandard sums the triples.
    PhaseTriple drawn{};
    // The current lags its phase's voltage by φ.
    const Phasor lag = std::polar(1.0, -std::acos(receiver.powerFactor));
    // The magnitude comes from the nominal supply, not from the voltage left at the receiver,
    // which is why no iteration is needed: 2200 VA at 220 V with a demand factor of 1 is 10 A. The
    // supply must not be zero.
    const double current = demandFactor * receiver.power / supply;
    if (receiver.phase == Phase::ABC) {
        // The power is that of all three phases together, so each takes a third: 10 A in total
        // becomes 3.33 A per phase. The three are equal and 120° apart, so they cancel in the
        // neutral.
        for (int p = 0; p < 3; ++p)
            drawn[static_cast<std::size_t>(p)] = current / 3 * Unit(p) * lag;
    } else {
        // The enumerator's number serves as the index, so A, B and C must stay 0, 1 and 2, in step
        // with Unit and PhaseTriple.
        const int p = static_cast<int>(receiver.phase);
        drawn[static_cast<std::size_t>(p)] = current * Unit(p) * lag;
    }
    return drawn;
}

} // namespace

PhaseTriple SupplyVoltages(double supply) {
    PhaseTriple voltage{};
    for (std::size_t p = 0; p < 3; ++p)
        voltage[p] = supply * Unit(static_cast<int>(p));
    return voltage;
}

StandardResults ComputeStandard(const StandardLine& line) {
    const std::size_t count = line.receivers.size();
    StandardResults results;
    results.phaseCurrent.resize(count);
    results.neutralCurrent.resize(count);
    results.pointVoltage.resize(count);
    results.receiverVoltage.resize(count);

    // Section i carries what every receiver from i to the end draws.
    PhaseTriple beyond{};
    // Runs from the far end to the supply so that one running sum gives every section its current.
    // The test comes before the decrement, so the unsigned index stops after 0 and an empty line
    // skips the loop.
    for (std::size_t i = count; i-- > 0;) {
        const PhaseTriple drawn = Drawn(line.receivers[i], line.supply, line.demandFactor);
        for (std::size_t p = 0; p < 3; ++p)
            beyond[p] += drawn[p];
        results.phaseCurrent[i] = beyond;
        // Added as phasors, not as lengths: 10 A on A and 10 A on B at the same power factor give
        // 10 A in the neutral, not 20 A.
        results.neutralCurrent[i] = beyond[0] + beyond[1] + beyond[2];
    }

    // Each section takes its phase conductor's drop and its neutral's.
    PhaseTriple voltage = SupplyVoltages(line.supply);
    // Needs the currents of the first loop complete. The voltage after one section is the voltage
    // before the next, so this order, from the supply outwards, matters.
    for (std::size_t i = 0; i < count; ++i) {
        const StandardReceiver& receiver = line.receivers[i];
        voltage = AfterSection(receiver, line.reactance, results.phaseCurrent[i],
                               results.neutralCurrent[i], voltage);
        results.pointVoltage[i] = voltage;
        // Only the stored receiver voltage is cut to 0 when the drop is too great; the phasor
        // itself goes on unchanged to the next section.
        results.receiverVoltage[i] = ReceiverVoltageOf(receiver.phase, voltage);
    }
    return results;
}

PhaseTriple AfterSection(const StandardReceiver& receiver, double reactance,
                         const PhaseTriple& current, std::complex<double> neutralCurrent,
                         PhaseTriple voltage) {
    const double rho = ServiceResistivity(receiver.resistivity);
    const auto& wire = receiver.wire;
    // A catalogue wire's own reactance takes the place of the line's. At 0.08 Ohm/km a section of
    // 50 m has 0.004 Ohm.
    const double x = (wire ? wire->reactanceOhmPerKm : reactance) * receiver.length / 1000; // Ohm
    // The catalogue figure is already at service temperature, so rho is left out of it. Otherwise,
    // with rho at 0.0225, 100 m of 2.5 mm² gives 0.9 Ohm.
    const Phasor phase(wire ? wire->phaseOhmPerMetre * receiver.length
                            : rho * receiver.length / receiver.gauge,
                       x);
    const Phasor neutral(wire ? wire->neutralOhmPerMetre * receiver.length
                              : rho * receiver.length / receiver.neutralGauge,
                         x);
    // The neutral is shared, so its drop is the same phasor for all three phases: a load on A
    // alone also shifts the voltages of B and C.
    const Phasor neutralDrop = neutral * neutralCurrent;
    for (std::size_t p = 0; p < 3; ++p)
        voltage[p] -= phase * current[p] + neutralDrop;
    return voltage;
}

// Multiplying by the conjugate turns the phasor back by its supply angle, so the real part is what
// remains along the supply's direction. With 220 V and an in-phase drop of 250 V that is −30, and
// the result is 0 rather than a length of 30.
double PhaseVoltageOf(std::size_t phase, std::complex<double> voltage) {
    // The drops are of currents fixed at U₀: summed past the supply's own
    // voltage they turn the phasor over, and its length grows again.
    if ((voltage * std::conj(Unit(static_cast<int>(phase)))).real() <= 0)
        return 0;
    return std::abs(voltage);
}

double ReceiverVoltageOf(Phase phase, const PhaseTriple& voltage) {
    if (phase == Phase::ABC)
        return std::min({PhaseVoltageOf(0, voltage[0]), PhaseVoltageOf(1, voltage[1]),
                         PhaseVoltageOf(2, voltage[2])});
    const auto p = static_cast<std::size_t>(phase);
    return PhaseVoltageOf(p, voltage[p]);
}

Phase PhaseOf(const LineState& state, int k) {
    // Tested before the sink's own phase, so a phase stored for a sink has no effect while the
    // line is single-phase.
    if (state.Calculation.system == SupplySystem::SinglePhase)
        return Phase::A;
    return state.PhaseofSink(k).value_or(PhaseByNumber(k));
}

std::optional<StandardReceiver::Wire> WireOf(const Element& element) {
    if (!element.wire)
        return std::nullopt;
    return StandardReceiver::Wire{
        .phaseOhmPerMetre = ServiceOhmPerMetre(element.wire->r20PhaseOhmPerKm),
        .neutralOhmPerMetre = ServiceOhmPerMetre(element.wire->r20NeutralOhmPerKm),
        .reactanceOhmPerKm = element.wire->reactanceOhmPerKm};
}

StandardLine StandardLineOf(const LineState& state) {
    const CalculationSettings& settings = state.Calculation;
    StandardLine line{.supply = static_cast<double>(state.VoltageofLine),
                      .system = settings.system,
                      .reactance = settings.reactance,
                      .demandFactor = settings.demandFactor,
                      .receivers = {}};
    const int count = ElementsInUse(state);
    // Elements count from 1 and receivers from 0: element k becomes receivers[k − 1], the index
    // its section and results have in ComputeStandard.
    for (int k = 1; k <= count; ++k) {
        line.receivers.push_back({.power = static_cast<double>(state.PowerofSink(k)),
                                  .powerFactor = state.PowerFactorofSink(k),
                                  .phase = PhaseOf(state, k),
                                  .length = state.LengthofLine(k),
                                  .gauge = state.GaugeofLine(k),
                                  .neutralGauge = NeutralGauge(state, k),
                                  .resistivity = state.ResistivityofLine(k),
                                  .wire = WireOf(state.Elements[k])});
    }
    return line;
}

} // namespace kvarnelis
