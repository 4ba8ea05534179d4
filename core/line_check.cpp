#include "line_check.h"

#include "number_text.h"
#include "wire_tables.h"

namespace kvarnelis {

namespace {

// Lowest permitted receiver voltage, V; the product is formed in integers.
double LowestPermittedVoltage(const LineState& state) {
    const int drop = state.VoltageofLine * state.DeviationofVoltage;
    return state.VoltageofLine - static_cast<double>(drop) / 100;
}

} // namespace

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
            report += std::string(material == Material::Copper ? "Перегрев медного провода"
                                                               : "Перегрев алюминиевого провода") +
                      " на участке №" + IntegerText(i) + ", ток " + Fixed2(state.CurrentofLine[i]) +
                      "А сечение " + Fixed2(state.GaugeofLine[i]) + "мм.кв\n";
        }
    }
    return report;
}

void RunCheck(const LineState& state, LineOutput& output) {
    if (!state.Calculated)
        return;
    const std::string report = CheckReport(state);
    output.ShowMessage(report.empty() ? "Проблем на участках линии не обнаружено" : report);
}

} // namespace kvarnelis
