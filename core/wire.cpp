// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wire.h"

#include "core/wire_tables.h"

namespace kvarnelis {

double ServiceResistivity(double resistivity) {
    switch (RecogniseMaterial(resistivity)) {
    case Material::Copper:
        return 0.0225;
    case Material::Aluminium:
        return 0.036;
    case Material::Other:
        break;
    }
    return 1.25 * resistivity;
}

double NeutralGauge(const LineState& state, int i) {
    if (const auto& wire = state.Elements[i].wire)
        return wire->neutralMm2;
    return NeutralGauge(state.NeutralGaugeofLine(i), state.GaugeofLine(i));
}

ConductorAmount ConductorOf(const LineState& state, const std::vector<int>& gauges) {
    ConductorAmount amount;
    const int n = ElementsInUse(state);
    for (int i = 1; i <= n; ++i) {
        const double gauge = gauges.empty() ? state.GaugeofLine(i) : GaugeList[gauges[i - 1]].value;
        // By the standard method each phase of the line and its neutral; by
        // the simple one the wire once or twice.
        double section = state.DoubleLength * gauge; // mm², of all its conductors
        if (state.Calculation.method == Method::Standard) {
            const double neutral = gauges.empty()
                                       ? NeutralGauge(state, i)
                                       : NeutralGauge(state.NeutralGaugeofLine(i), gauge);
            const double phases =
                (state.Calculation.system == SupplySystem::ThreePhase ? 3 : 1) * gauge;
            const auto& wire = state.Elements[i].wire;
            section = phases + neutral;
            if (gauges.empty() && wire && wire->kind == CarrierAlloyKind) {
                // mm² · m = cm³, a thousandth of a dm³.
                amount.carrierAlloyKg += state.LengthofLine(i) * neutral / 1000 * AlloyDensity;
                section = phases;
            }
        }
        // mm² · m = cm³, a thousandth of a dm³.
        const double dm3 = state.LengthofLine(i) * section / 1000;
        switch (RecogniseMaterial(state.ResistivityofLine(i))) {
        case Material::Copper:
            amount.copperKg += dm3 * CopperDensity;
            break;
        case Material::Aluminium:
            amount.aluminiumKg += dm3 * AluminiumDensity;
            break;
        case Material::Other:
            amount.otherDm3 += dm3;
            break;
        }
    }
    return amount;
}

} // namespace kvarnelis
