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

std::string CheckReport(const LineState& state) {
    std::string report;
    const double lowest = LowestPermittedVoltage(state);
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        if (lowest > state.VoltageonSink[i]) {
            report += "Падение напряжения на приёмнике энергии №" + IntegerText(i) +
                      " превышает норму в " + IntegerText(state.DeviationofVoltage) + "%\n";
        }
        const Material material = RecogniseMaterial(state.ResistivityofLine[i]);
        const auto permissible = PermissibleCurrent(state.GaugeofLine[i], material);
        if (permissible && state.CurrentofLine[i] > *permissible) {
            report += std::string(MaterialOf(material).overheat) + " на участке №" +
                      IntegerText(i) + ", ток " + Fixed2(state.CurrentofLine[i]) + "А сечение " +
                      Fixed2(state.GaugeofLine[i]) + "мм.кв\n";
        }
    }
    return report;
}

} // namespace kvarnelis
