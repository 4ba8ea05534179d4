// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "core/line_state.h"

#include <array>
#include <complex>
#include <optional>
#include <vector>

namespace kvarnelis {

// The calculation a designer hands to an inspector (IEC 60364-5-52 Annex G,
// ГОСТ Р 50571.5.52): each receiver draws the current of its power at the
// nominal voltage, the conductors are at their service temperature, and
// both the phase and the neutral carry their reactance. Beside the ladder,
// never instead of it: a line keeps the simple model unless it asks for
// this one.

// One receiver and the section leading to it.
struct StandardReceiver {
    double power = 0;       // S, VA
    double powerFactor = 1; // cos φ, the current lagging
    Phase phase = Phase::A;
    double length = 0;       // m
    double gauge = 0;        // the phase conductor, mm²
    double neutralGauge = 0; // the neutral, mm²
    double resistivity = 0;  // as entered, at 20 °C, Ohm·mm²/m
    // A catalogue wire's conductors at the service temperature, in place of
    // ρ₁ over the cross-sections, and its own reactance.
    struct Wire {
        double phaseOhmPerMetre;
        double neutralOhmPerMetre;
        double reactanceOhmPerKm;
    };
    std::optional<Wire> wire = std::nullopt;
};

struct StandardLine {
    double supply = 0; // U₀, the phase-to-neutral voltage, V
    SupplySystem system = SupplySystem::SinglePhase;
    double reactance = 0.08;                 // x of each conductor, Ohm/km
    double demandFactor = 1;                 // K: every power is multiplied by it
    std::vector<StandardReceiver> receivers; // from the supply to the end
};

// Phasors of phases A, B and C, in that order.
using PhaseTriple = std::array<std::complex<double>, 3>;

struct StandardResults {
    // Per section, from the first: the current of each phase and of the
    // neutral, A.
    std::vector<PhaseTriple> phaseCurrent;
    std::vector<std::complex<double>> neutralCurrent;
    // At each receiver's point: the phase-to-neutral voltage of each phase, V.
    std::vector<PhaseTriple> pointVoltage;
    // Each receiver's voltage, V: that of its phase; the least of the three
    // for an ABC receiver.
    std::vector<double> receiverVoltage;
};

// The supply's phase-to-neutral voltages: U₀ at 0°, −120° and +120°, V.
PhaseTriple SupplyVoltages(double supply);

// The voltages and currents of the line, summed along it in phasors: no
// iteration, as the standard's loads take their current at U₀.
StandardResults ComputeStandard(const StandardLine& line);

// The voltages at a receiver's point from those before its section: the
// section's phase and neutral conductors, at ρ₁ and with their reactance
// (Ohm/km), carrying these currents (A).
PhaseTriple AfterSection(const StandardReceiver& receiver, double reactance,
                         const PhaseTriple& current, std::complex<double> neutralCurrent,
                         PhaseTriple voltage);

// A phase's voltage at a point, V: the phasor's length, or 0 where the
// drops have turned it more than a right angle from the supply's phase
// (more drop than the supply has: the line cannot keep that phase up).
double PhaseVoltageOf(std::size_t phase, std::complex<double> voltage);
// A receiver's voltage, V: that of its phase, the least of the three for an
// ABC receiver.
double ReceiverVoltageOf(Phase phase, const PhaseTriple& voltage);

// A catalogue wire's conductors as the standard method takes them; none for
// a section of a cross-section and a material.
std::optional<StandardReceiver::Wire> WireOf(const Element& element);

// The line of the state as the standard method takes it: U₀ the supply, a
// single-phase line's receivers all on A, a three-phase line's on their
// phase or by their number, a neutral not given as thick as the phase.
StandardLine StandardLineOf(const LineState& state);

// The receiver's phase as the standard method takes it.
Phase PhaseOf(const LineState& state, int k);

} // namespace kvarnelis
