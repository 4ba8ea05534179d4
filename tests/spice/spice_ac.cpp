// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/spice/spice_ac.h"

#include "core/element.h"
#include "core/wire_catalogue.h"

#include "core/entry_ranges.h"
#include "core/wire.h"
#include "core/wire_catalogue.h"
#include "core/wire_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

namespace kvarnelis::spice {

namespace {

// Draws random lines of the standard method, writes them as AC netlists and turns what ngspice
// prints back into phase-to-neutral voltages. A line goes from RandomAcLine through AcCircuit,
// which calls AcNetlist for each line, to SolveAc, and AcVoltage then picks one receiver's voltage
// out of the solution. Node makes the node names for both the writing and the reading side, so
// both must be given the same prefix. Lines in one circuit share only the ground, so each needs a
// prefix of its own.
constexpr char PhaseLetter[] = {'a', 'b', 'c'};

// A value in [low, high] at the given decimals, spread over its orders of
// magnitude.
double Spread(std::mt19937_64& random, double low, double high, int decimals) {
    // The exponent is drawn evenly, so low must be above zero.
    std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
    const double scale = std::pow(10.0, decimals);
    // With one decimal, a draw of 3.162 becomes 31.62, then 32, then 3.2. Rounding can step past
    // an end of the range, hence the clamp after it.
    return std::clamp(std::round(std::pow(10.0, exponent(random)) * scale) / scale, low, high);
}

// Draws a whole number of hundredths, both ends included: 0.1 to 1.0 is a draw from 10 to 100.
double Hundredths(std::mt19937_64& random, double low, double high) {
    return std::uniform_int_distribution<int>(static_cast<int>(low * 100),
                                              static_cast<int>(high * 100))(random) /
           100.0;
}

bool ThreePhase(const StandardLine& line) {
    return line.system == SupplySystem::ThreePhase;
}

std::string Node(const std::string& prefix, char conductor, std::size_t point) {
    // The neutral at the supply is the circuit's ground.
    if (conductor == 'n' && point == 0)
        return "0";
    // Prefix "l0x", conductor 'a' and point 2 give "l0xa2".
    return prefix + conductor + std::to_string(point);
}

} // namespace

// The sequence of draws is part of the result: a draw added, removed or moved changes every later
// line of the same seed, and with it the numbers by which tests refer to lines.
AcLine RandomAcLine(std::mt19937_64& random, const std::string& name) {
    AcLine test{name, {}};
    StandardLine& line = test.line;
    line.supply =
        std::uniform_int_distribution<int>(SupplyRange.minimum, SupplyRange.maximum)(random);
    line.system = random() % 2 ? SupplySystem::ThreePhase : SupplySystem::SinglePhase;
    // A third of the lines get exactly zero, which makes AcNetlist leave the inductors out.
    line.reactance = random() % 3 == 0 ? 0.0 : Hundredths(random, 0.01, 1.0);
    line.demandFactor = Hundredths(random, 0.1, 1.0);
    const int count = std::uniform_int_distribution<int>(1, MaxElements)(random);
    for (int k = 0; k < count; ++k) {
        StandardReceiver receiver;
        receiver.power =
            std::uniform_int_distribution<int>(PowerRange.minimum, PowerRange.maximum)(random);
        receiver.powerFactor = Hundredths(random, 0.1, 1.0);
        // The cast relies on Phase having the values 0 to 3, the first three matching the indices
        // of PhaseLetter. A single-phase line has conductor a alone, so its receivers must all be
        // on A.
        receiver.phase = ThreePhase(line) ? static_cast<Phase>(random() % 4) : Phase::A;
        receiver.length = Spread(random, LengthRange.minimum, LengthRange.maximum, 1);
        receiver.gauge = GaugeList[random() % GaugeList.size()].value;
        receiver.neutralGauge =
            random() % 2 ? receiver.gauge : GaugeList[random() % GaugeList.size()].value;
        switch (random() % 3) {
        case 0:
            receiver.resistivity = CopperResistivity;
            break;
        case 1:
            receiver.resistivity = AluminiumResistivity;
            break;
        default:
            receiver.resistivity =
                Spread(random, ResistivityRange.minimum, ResistivityRange.maximum, 4);
            break;
        }
        // A third of the sections a catalogue wire, its conductors and
        // reactance its own.
        if (random() % 3 == 0) {
            // The gauges and resistivity drawn above are replaced, so that the receiver's plain
            // fields agree with the wire it carries.
            const auto& items = BuiltInWires();
            const WireItem& item = items[random() % items.size()];
            Element element{.gauge = item.phaseMm2, .wire = item};
            receiver.gauge = item.phaseMm2;
            receiver.neutralGauge = item.neutralMm2;
            receiver.resistivity = MaterialOf(item.material).resistivity;
            receiver.wire = WireOf(element);
        }
        line.receivers.push_back(receiver);
    }
    return test;
}

// Length and resistivity are written in full, so a failing line can be rebuilt from the message.
// The phase letter X stands for a receiver on all three phases.
std::string Describe(const AcLine& test) {
    const StandardLine& line = test.line;
    std::ostringstream text;
    text << test.name << ": U₀ " << line.supply << " V, "
         << (ThreePhase(line) ? "three-phase" : "single-phase") << ", x " << line.reactance
         << " Ohm/km, K " << line.demandFactor << "\n";
    for (std::size_t k = 0; k < line.receivers.size(); ++k) {
        const StandardReceiver& r = line.receivers[k];
        text << "  receiver " << k + 1 << ": " << r.power << " VA, cos φ " << r.powerFactor
             << ", phase "
             << "ABCX"[static_cast<int>(r.phase)] << ", " << Exact17(r.length) << " m, " << r.gauge
             << " / N " << r.neutralGauge << " mm², " << Exact17(r.resistivity) << " Ohm·mm²/m"
             << (r.wire ? ", a catalogue wire" : "") << "\n";
    }
    return text.str();
}

// Point 0 is the supply and point i the far end of section i, where receiver i - 1 of the vector
// is connected.
std::string AcNetlist(const AcLine& test, const std::string& prefix) {
    const StandardLine& line = test.line;
    const int phases = ThreePhase(line) ? 3 : 1;
    std::ostringstream net;
    net << "* " << test.name << "\n";
    for (int p = 0; p < phases; ++p)
        net << "v" << prefix << PhaseLetter[p] << " " << Node(prefix, PhaseLetter[p], 0) << " 0 ac "
            << Exact17(line.supply) << " "
            << (p == 0   ? 0
                : p == 1 ? -120
                         : 120)
            << "\n";
    // The frequency here must stay equal to the one AcCircuit asks ngspice to analyse, or the
    // inductors would show another reactance.
    const double omega = 2 * std::numbers::pi * 50;
    // Writes section i of one conductor. An inductance is the reactance over omega: 0.08 Ohm/km
    // over 30 m is 0.0024 Ohm, or about 7.64e-6 H.
    const auto conductor = [&](char name, std::size_t i, double resistance, double reactance) {
        const std::string from = Node(prefix, name, i - 1), to = Node(prefix, name, i);
        const std::string middle = prefix + "m" + name + std::to_string(i);
        // Without reactance the resistor joins the two points directly, with no middle node and no
        // inductor of zero henries.
        if (reactance == 0) {
            net << "r" << middle << " " << from << " " << to << " " << Exact17(resistance) << "\n";
            return;
        }
        net << "r" << middle << " " << from << " " << middle << " " << Exact17(resistance) << "\n";
        net << "l" << middle << " " << middle << " " << to << " " << Exact17(reactance / omega)
            << "\n";
    };
    for (std::size_t i = 1; i <= line.receivers.size(); ++i) {
        const StandardReceiver& r = line.receivers[i - 1];
        const double rho = ServiceResistivity(r.resistivity);
        const double reactance =
            (r.wire ? r.wire->reactanceOhmPerKm : line.reactance) * r.length / 1000;
        // A catalogue wire's Ohm per metre is used as it stands; only the resistivity of a plain
        // section goes through ServiceResistivity.
        const double phase =
            r.wire ? r.wire->phaseOhmPerMetre * r.length : rho * r.length / r.gauge;
        const double neutral =
            r.wire ? r.wire->neutralOhmPerMetre * r.length : rho * r.length / r.neutralGauge;
        for (int p = 0; p < phases; ++p)
            conductor(PhaseLetter[p], i, phase, reactance);
        // One neutral per section serves all the phases, so their currents add in it as phasors.
        conductor('n', i, neutral, reactance);
        // The receiver's current, lagging its phase by φ.
        const double lag = std::acos(r.powerFactor) * 180 / std::numbers::pi;
        // The current follows from the nominal supply voltage, not from the voltage found at the
        // receiver: 3680 VA at 230 V with a demand factor of 1 is 16 A. This keeps the circuit
        // linear.
        const double current = line.demandFactor * r.power / line.supply;
        for (int p = 0; p < phases; ++p) {
            if (r.phase != Phase::ABC && static_cast<int>(r.phase) != p)
                continue;
            // A three-phase receiver splits its current evenly, so 16 A becomes 5.33 A in each
            // phase.
            const double share = r.phase == Phase::ABC ? current / 3 : current;
            // A power factor of 0.8 lags by 36.87°, which puts a receiver on phase B at -156.87°.
            const double angle = (p == 0 ? 0 : p == 1 ? -120 : 120) - lag;
            // A SPICE current source drives its current from the first node through itself to the
            // second, so naming the phase first makes it a load.
            net << "i" << prefix << "r" << i << PhaseLetter[p] << " "
                << Node(prefix, PhaseLetter[p], i) << " " << Node(prefix, 'n', i) << " ac "
                << Exact17(share) << " " << Exact17(angle) << "\n";
        }
    }
    return net.str();
}

std::string AcCircuit(const std::vector<std::pair<AcLine, std::string>>& lines) {
    // SPICE takes the first line of a circuit as its title, so this line must come before any
    // netlist.
    std::string circuit = "* Kvarnelis lines of the standard method at 50 Hz\n";
    for (const auto& [test, prefix] : lines)
        circuit += AcNetlist(test, prefix);
    // Without "quit 0" ngspice -b ends with status 1 even when all went well.
    return circuit + ".control\nset numdgt=15\nac lin 1 50 50\nprint all\nquit 0\n.endc\n.end\n";
}

std::optional<AcSolution> SolveAc(const std::string& circuit, std::string& failure) {
    const auto printed = RunNgspice(circuit, failure);
    if (!printed)
        return std::nullopt;
    // Each vector as "name = real,imaginary".
    AcSolution solution;
    std::istringstream lines(*printed);
    for (std::string text; std::getline(lines, text);) {
        std::istringstream words(text);
        std::string name, equals, value;
        // Headings and other lines that are not of this form are passed over.
        if (!(words >> name >> equals >> value) || equals != "=")
            continue;
        // A value without a comma is a plain real number, not a phasor.
        const auto comma = value.find(',');
        if (comma == std::string::npos)
            continue;
        solution[name] = {std::strtod(value.substr(0, comma).c_str(), nullptr),
                          std::strtod(value.substr(comma + 1).c_str(), nullptr)};
    }
    // A run can end with status 0 and still give nothing to read, so the whole output goes into
    // the failure text.
    if (solution.empty()) {
        failure = "ngspice printed no phasors:\n" + *printed;
        return std::nullopt;
    }
    return solution;
}

// Points count from 1 and k from 0, hence k + 1. The neutral's own voltage is subtracted because
// its drop moves it away from ground.
std::complex<double> AcVoltage(const AcSolution& solution, const std::string& prefix, int p,
                               std::size_t k) {
    const auto at = [&](const std::string& node) {
        if (node == "0")
            return std::complex<double>();
        const auto found = solution.find(node);
        // A missing node gives NaN, which fails any comparison with a tolerance, where a zero
        // could pass for a voltage.
        return found == solution.end() ? std::complex<double>(NAN, NAN) : found->second;
    };
    return at(Node(prefix, PhaseLetter[p], k + 1)) - at(Node(prefix, 'n', k + 1));
}

} // namespace kvarnelis::spice
