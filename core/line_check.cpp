// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_check.h"

#include "core/number_text.h"
#include "core/wire_tables.h"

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

bool CheckPasses(const LineState& state) {
    const double lowest = LowestPermittedVoltage(state);
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        if (ReceiverTooLow(state, i, lowest) || SectionOverheated(state, i))
            return false;
    }
    return true;
}

std::string CheckReport(const LineState& state) {
    std::string report;
    const double lowest = LowestPermittedVoltage(state);
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        if (ReceiverTooLow(state, i, lowest)) {
            report += "Падение напряжения на приёмнике энергии №" + IntegerText(i) +
                      " превышает норму в " + IntegerText(state.DeviationofVoltage) + "%\n";
        }
        if (SectionOverheated(state, i)) {
            const Material material = RecogniseMaterial(state.ResistivityofLine[i]);
            report += std::string(MaterialOf(material).overheat) + " на участке №" +
                      IntegerText(i) + ", ток " + Fixed2(state.CurrentofLine[i]) + "А сечение " +
                      Fixed2(state.GaugeofLine[i]) + "мм.кв\n";
        }
    }
    return report;
}

} // namespace kvarnelis
