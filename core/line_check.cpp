// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_check.h"

#include "core/number_text.h"
#include "core/wire_tables.h"

#include <optional>

namespace kvarnelis {

double LowestPermittedVoltage(const LineState& state) {
    // The product is formed in integers: at most 1000 V times 15 percent.
    const int drop = state.VoltageofLine * state.DeviationofVoltage;
    return state.VoltageofLine - static_cast<double>(drop) / 100;
}

bool ReceiverTooLow(const LineState& state, int i, double lowest) {
    return lowest > state.VoltageonSink[i];
}

bool SectionOverheated(const LineState& state, int i) {
    const auto permissible =
        PermissibleCurrent(state.GaugeofLine[i], RecogniseMaterial(state.ResistivityofLine[i]));
    return permissible && state.CurrentofLine[i] > *permissible;
}

double NeutralGauge(const LineState& state, int i) {
    return state.NeutralGaugeofLine[i] > 0 ? state.NeutralGaugeofLine[i] : state.GaugeofLine[i];
}

namespace {

std::optional<int> NeutralPermissible(const LineState& state, int i) {
    return PermissibleCurrent(NeutralGauge(state, i),
                              RecogniseMaterial(state.ResistivityofLine[i]));
}

} // namespace

bool NeutralOverheated(const LineState& state, int i) {
    const auto permissible = NeutralPermissible(state, i);
    return state.Calculation.method == Method::Standard && permissible &&
           state.NeutralCurrentofLine[i] > *permissible;
}

std::vector<CheckFinding> CheckFindings(const LineState& state) {
    std::vector<CheckFinding> findings;
    const double lowest = LowestPermittedVoltage(state);
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        if (ReceiverTooLow(state, i, lowest))
            findings.push_back({CheckFinding::ReceiverTooLow, i, state.VoltageonSink[i], lowest});
        if (SectionOverheated(state, i)) {
            const auto permissible = PermissibleCurrent(
                state.GaugeofLine[i], RecogniseMaterial(state.ResistivityofLine[i]));
            // Overheated means judged: the permissible current is there.
            findings.push_back({CheckFinding::SectionOverheated, i, state.CurrentofLine[i],
                                static_cast<double>(*permissible)});
        }
        if (NeutralOverheated(state, i))
            findings.push_back({CheckFinding::NeutralOverheated, i, state.NeutralCurrentofLine[i],
                                static_cast<double>(*NeutralPermissible(state, i))});
    }
    return findings;
}

bool CheckPasses(const LineState& state) {
    return CheckFindings(state).empty();
}

std::string CheckReport(const LineState& state, const std::vector<CheckFinding>& findings) {
    std::string report;
    for (const CheckFinding& finding : findings) {
        const int i = finding.element;
        if (finding.kind == CheckFinding::ReceiverTooLow) {
            report += "Падение напряжения на приёмнике энергии №" + IntegerText(i) +
                      " превышает норму в " + IntegerText(state.DeviationofVoltage) + "%\n";
        } else if (finding.kind == CheckFinding::NeutralOverheated) {
            report += "Перегрев нулевого провода на участке №" + IntegerText(i) + ", ток " +
                      Fixed2(finding.value) + "А сечение " + Fixed2(NeutralGauge(state, i)) +
                      "мм.кв\n";
        } else {
            const Material material = RecogniseMaterial(state.ResistivityofLine[i]);
            report += std::string(MaterialOf(material).overheat) + " на участке №" +
                      IntegerText(i) + ", ток " + Fixed2(finding.value) + "А сечение " +
                      Fixed2(state.GaugeofLine[i]) + "мм.кв\n";
        }
    }
    return report;
}

std::string CheckReport(const LineState& state) {
    return CheckReport(state, CheckFindings(state));
}

} // namespace kvarnelis
