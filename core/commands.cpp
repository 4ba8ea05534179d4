// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"

#include "core/ladder.h"
#include "core/line_check.h"
#include "core/listings.h"

namespace kvarnelis {

void RunCalculation(LineState& state, std::string_view decimalSeparator, LineOutput& output) {
    // The results count as current only once this command has written them,
    // so a check after a refused command judges nothing.
    state.Calculated = false;
    if (!state.EnteredElement[1]) {
        output.ShowMessage(
            "Для выполнения расчётов необходимо ввести данные хотя бы для одного элемента");
        return;
    }
    // Elements are entered in order, so element N entered means all of 1..N are.
    const int count = ElementsInUse(state);
    if (count < 1 || !state.EnteredElement[count]) {
        output.ShowMessage("Необходимо задать параметры всех приёмников энергии");
        return;
    }
    output.SetPaneText(Pane::ListofElement, LineListing(state, decimalSeparator));
    ComputeLadder(state);
    output.SetPaneText(Pane::ListofAnswer, AnswerListing(state));
    state.Calculated = true;
    output.ShowMessage("Расчет выполнен");
}

void ShowInputListing(const LineState& state, std::string_view decimalSeparator,
                      LineOutput& output) {
    if (state.DataEntered)
        output.SetPaneText(Pane::ListofElement, LineListing(state, decimalSeparator));
    else
        output.ShowMessage("Данные не введены");
}

std::string CheckMessage(const LineState& state) {
    std::string report = CheckReport(state);
    return report.empty() ? "Проблем на участках линии не обнаружено" : report;
}

void RunCheck(const LineState& state, LineOutput& output) {
    if (state.Calculated)
        output.ShowMessage(CheckMessage(state));
}

void StartLine(LineState& state) {
    state.DataEntered = false;
    state.Calculated = false;
    state.DeviationofVoltage = ElementDefaults.deviation;
    state.DoubleLength = ElementDefaults.doubleLength ? 2 : 1;
    // Entry runs unbroken from element 1, so the marks end at the first gap;
    // the elements past it were never entered since the last reset.
    for (int i = 1; i <= MaxElements && state.EnteredElement[i]; ++i)
        state.EnteredElement[i] = false;
}

} // namespace kvarnelis
